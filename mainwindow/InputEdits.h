// The edits of the input pane's document, told in the engine's bytes (Windows-1252, every line
// break CR LF), so that the engine's copy of the text can follow them without reading the whole
// document again.
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTextDocument;

namespace veldrask {

class InputEdits : public QObject {
    Q_OBJECT
  public:
    explicit InputEdits(QTextDocument* document, QObject* parent = nullptr);

    // An edit that removes the whole text, whatever its length.
    static constexpr std::size_t WholeText = std::size_t(-1);

    struct Edit {
        std::size_t at, removed;
        std::string inserted;
    };

    // The edits since the last Take or Restart, oldest first; nothing when they cannot be told
    // in bytes (see Restart), and the whole text is to be read again.
    std::optional<std::vector<Edit>> Take();

    // The whole text has just been read, as `text`: edits from here on are told against it.
    // A text holding a character that is not one byte, or one line break two (a surrogate
    // pair, a lone CR or LF), can not be followed, and every edit asks for a whole read.
    void Restart(const QString& text);

    // Runs `change`, which makes `text` (engine bytes) the whole text of the document, and
    // tells it as one edit without reading the document; whatever the document reports meanwhile
    // is not looked at.
    void Replace(std::string text, const std::function<void()>& change);

    // Follows another document from now on; its text is to be read whole.
    void setDocument(QTextDocument* document);

  private:
    void contentsChanged(int position, int charsRemoved, int charsAdded);
    void countDocument();

    QTextDocument* document_ = nullptr;
    std::vector<Edit> edits_;
    bool followed_ = false;
    bool replacing_ = false;
    int characters_ = 0; // the document's characters and blocks after the last edit told
    int blocks_ = 1;
};

// Whether every character of `text` is one byte of engine text and every paragraph separator
// one CR LF.
bool MapsCharacterByCharacter(const QString& text);

} // namespace veldrask
