// The edits of the input pane's document, told in the engine's bytes (Windows-1252, every line
// break CR LF), so that the engine's copy of the text can follow them without reading the whole
// document again. A line break in the document is a paragraph separator or, in a long text, a
// line separator (see FromEngineTextInParagraphs); either is one character and CR LF in bytes.
// A paragraph separator that cuts a long line stands for a space.
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace veldrask {

class InputEdits : public QObject {
    Q_OBJECT
  public:
    explicit InputEdits(QTextDocument* document, QObject* parent = nullptr);

    // An edit that removes the whole text, whatever its length.
    static constexpr std::size_t WholeText = std::size_t(-1);

    // At byte `at`, `removedCharacters` characters of the document (a line break is one) became
    // the bytes `inserted`.
    struct Edit {
        std::size_t at, removedCharacters;
        std::string inserted;
    };

    // The edits since the last Take or Restart, oldest first; nothing when they cannot be told
    // in bytes (see Restart), and the whole text is to be read again.
    std::optional<std::vector<Edit>> Take();

    // The whole text has just been read, as `text`: edits from here on are told against it.
    // A text holding a character that is not one byte (a surrogate pair) or a CR of its own
    // can not be followed, and every edit asks for a whole read.
    void Restart(const QString& text);

    // Runs `change`, which makes `text` (engine bytes) the whole text of the document, and
    // tells it as one edit without reading the document; whatever the document reports meanwhile
    // is not looked at. Without `text` the engine has been given the new text already.
    void Replace(std::optional<std::string> text, const std::function<void()>& change);

    // Follows another document from now on; its text is to be read whole.
    void setDocument(QTextDocument* document);

  private:
    void contentsChanged(int position, int charsRemoved, int charsAdded);
    std::size_t byteAt(int position) const;
    void keepParagraphEnd(int position, int charsAdded);

    QTextDocument* document_ = nullptr;
    std::vector<Edit> edits_;
    bool followed_ = false;
    bool replacing_ = false;
    int characters_ = 0; // the document's characters after the last edit told
};

// Whether the paragraph separator after `block` stands for a space. Paragraphs the user makes
// end in line breaks; a change keeps the end of the paragraph it ends in, and an undo that
// brings a cut back brings its space back.
bool EndsInSpace(const QTextBlock& block);
// Marks the paragraphs of `document` whose numbers `endingInSpace` holds (in order), in a way
// that the undo history keeps.
void MarkEndsInSpace(QTextDocument* document, const std::vector<std::size_t>& endingInSpace);

// Inserts `text` at `cursor`, over its selection, as one edit: the paragraphs it makes are the
// user's, ending in line breaks however often cuts near them are deleted and brought back.
void InsertUnmarked(QTextCursor& cursor, const QString& text);

// The document's text, or the cursor's selection, with every line break '\n' and the separators
// that stand for spaces spaces; as raw text keeps no-break spaces.
QString RawText(const QTextDocument* document);
QString RawSelectedText(const QTextCursor& cursor);

// Whether every character of `text` is one byte of engine text and every line break ('\n' or
// a separator) one CR LF.
bool MapsCharacterByCharacter(const QString& text);

// The bytes that `characters` characters of the document take in `text` from `at`, where CR LF
// is one character; nothing when the text ends before.
std::optional<std::size_t> BytesOfCharacters(std::string_view text, std::size_t at,
                                             std::size_t characters);

} // namespace veldrask
