#include "mainwindow/InputEdits.h"

#include "platform/Text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace veldrask {

namespace {

// A block's user state holds whether its paragraph ends in a space, in its lowest bit, and one
// more than the number of line separators in it above that, or 0 when they are to be counted
// again. A new block's state is -1: it ends in a line break and is not counted.
constexpr int Fresh = -1;
constexpr int SpaceBit = 1;

int StateOf(const QTextBlock& block) {
    return block.userState() == Fresh ? 0 : block.userState();
}

// A document's characters without the paragraph separator that always ends it.
int CharactersOf(const QTextDocument* document) {
    return document->characterCount() - 1;
}

int LineSeparatorsIn(QTextBlock block) {
    const int state = StateOf(block);
    if ((state >> 1) > 0)
        return (state >> 1) - 1;
    const auto count = static_cast<int>(block.text().count(QChar::LineSeparator));
    block.setUserState((state & SpaceBit) | (count + 1) << 1);
    return count;
}

void SetEndsInSpace(QTextBlock block, bool space) {
    block.setUserState(space ? SpaceBit : 0);
}

// The paragraph after a cut carries the cut's number in its format, as the undo history keeps
// formats: deleting the cut takes the paragraph's format along and undoing it brings it back.
// A paragraph that the document splits off another copies its format (the box's own insertions
// leave the number out, see InsertUnmarked), so only a number that differs from the one before
// marks a cut.
constexpr int CutProperty = QTextFormat::UserProperty;

bool FollowsCut(const QTextBlock& block) {
    const int cut = block.blockFormat().intProperty(CutProperty);
    return cut != 0 && cut != block.previous().blockFormat().intProperty(CutProperty);
}

bool EndsParagraph(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Line breaks '\n'; the characters of `text` from `offset` in the document are those of the
// blocks from `block` on.
QString WithSpacesAndLineBreaks(QString text, int offset, QTextBlock block) {
    for (; block.isValid(); block = block.next()) {
        const int separator = block.position() + block.length() - 1 - offset;
        if (separator >= text.size())
            break;
        if (separator >= 0 && EndsInSpace(block))
            text[separator] = u' ';
    }
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

bool EndsInSpace(const QTextBlock& block) {
    return (StateOf(block) & SpaceBit) != 0;
}

// The cuts' marks are part of the text as it is given, not an edit to undo.
void MarkEndsInSpace(QTextDocument* document, const std::vector<std::size_t>& endingInSpace) {
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    auto next = endingInSpace.begin();
    int cut = 0;
    for (QTextBlock block = document->begin(); block.isValid() && next != endingInSpace.end();
         block = block.next())
        if (static_cast<std::size_t>(block.blockNumber()) == *next) {
            SetEndsInSpace(block, true);
            QTextBlockFormat format;
            format.setProperty(CutProperty, ++cut);
            QTextCursor(block.next()).mergeBlockFormat(format);
            ++next;
        }
    document->setUndoRedoEnabled(undo);
}

// A paragraph split off another would copy its format, cut's mark and all, and stand for that
// cut once the cut itself is gone; CR LF is one line break, as the document takes it.
void InsertUnmarked(QTextCursor& cursor, const QString& text) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextBlockFormat format = cursor.blockFormat();
    format.clearProperty(CutProperty);
    for (qsizetype from = 0, at = 0, n = text.size(); at <= n; ++at) {
        if (at < n && !EndsParagraph(text[at]))
            continue;
        if (at > from)
            cursor.insertText(text.mid(from, at - from));
        if (at == n)
            break;
        if (text[at] == u'\r' && at + 1 < n && text[at + 1] == u'\n')
            ++at;
        cursor.insertBlock(format);
        from = at + 1;
    }
    cursor.endEditBlock();
}

QString RawText(const QTextDocument* document) {
    return WithSpacesAndLineBreaks(document->toRawText(), 0, document->begin());
}

QString RawSelectedText(const QTextCursor& cursor) {
    return WithSpacesAndLineBreaks(cursor.selectedText(), cursor.selectionStart(),
                                   cursor.document()->findBlock(cursor.selectionStart()));
}

bool MapsCharacterByCharacter(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.isSurrogate() || c == u'\r' || c == u'\n'; });
}

std::optional<std::size_t> BytesOfCharacters(std::string_view text, std::size_t at,
                                             std::size_t characters) {
    std::size_t end = at;
    for (; characters > 0 && end < text.size(); --characters)
        end += text.substr(end, 2) == "\r\n" ? 2 : 1;
    if (characters > 0)
        return std::nullopt;
    return end - at;
}

InputEdits::InputEdits(QTextDocument* document, QObject* parent) : QObject(parent) {
    setDocument(document);
}

void InputEdits::setDocument(QTextDocument* document) {
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    connect(document_, &QTextDocument::contentsChange, this, &InputEdits::contentsChanged);
    followed_ = false;
    edits_.clear();
}

// Joining paragraphs keeps the state of the last one joined, and cutting one keeps it on the
// first part: the end of the changed paragraphs goes to the last of them, and the paragraphs
// before it end in the line breaks the change made or in the cuts an undo brought back.
void InputEdits::keepParagraphEnd(int position, int charsAdded) {
    const QTextBlock first = document_->findBlock(position);
    const QTextBlock last = document_->findBlock(position + charsAdded);
    const bool space = EndsInSpace(first);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        SetEndsInSpace(block, block == last ? space : FollowsCut(block.next()));
        if (block == last)
            break;
    }
}

std::optional<std::vector<InputEdits::Edit>> InputEdits::Take() {
    if (!followed_)
        return std::nullopt;
    return std::exchange(edits_, {});
}

void InputEdits::Restart(const QString& text) {
    edits_.clear();
    followed_ = MapsCharacterByCharacter(text);
    characters_ = CharactersOf(document_);
}

void InputEdits::Replace(std::optional<std::string> text, const std::function<void()>& change) {
    edits_.clear();
    if (text)
        edits_.push_back({0, WholeText, std::move(*text)});
    followed_ = true;
    replacing_ = true;
    change();
    replacing_ = false;
    characters_ = CharactersOf(document_);
}

// Every line break before `position` takes two bytes: the paragraph separators before its
// block that do not stand for spaces, the line separators in the blocks before and in its own
// block before it.
std::size_t InputEdits::byteAt(int position) const {
    const QTextBlock block = document_->findBlock(position);
    std::size_t breaks = 0;
    for (QTextBlock before = document_->begin(); before != block; before = before.next())
        breaks +=
            static_cast<std::size_t>(LineSeparatorsIn(before) + (EndsInSpace(before) ? 0 : 1));
    breaks += static_cast<std::size_t>(
        block.text().left(position - block.position()).count(QChar::LineSeparator));
    return static_cast<std::size_t>(position) + breaks;
}

// The document reports a change of its whole text as reaching one character past its end, on
// both sides; the edit is only believed when the counts before and after agree with it.
void InputEdits::contentsChanged(int position, int charsRemoved, int charsAdded) {
    if (replacing_)
        return;
    const int characters = CharactersOf(document_);
    const int beyond = std::max(0, position + charsAdded - characters);
    charsRemoved -= beyond;
    charsAdded -= beyond;
    keepParagraphEnd(position, charsAdded);
    if (!followed_)
        return;
    QTextCursor cursor(document_);
    cursor.setPosition(position);
    cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
    const QString added = cursor.selectedText();
    if (charsRemoved < 0 || position + charsRemoved > characters_ ||
        characters != characters_ - charsRemoved + charsAdded || !MapsCharacterByCharacter(added)) {
        followed_ = false;
        edits_.clear();
        return;
    }
    characters_ = characters;
    edits_.push_back({byteAt(position), static_cast<std::size_t>(charsRemoved),
                      ToEngineText(WithSpacesAndLineBreaks(added, position,
                                                           document_->findBlock(position)))});
}

} // namespace veldrask
