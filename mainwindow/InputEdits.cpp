#include "mainwindow/InputEdits.h"

#include "platform/Text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace veldrask {

namespace {

// The block's user state holds the number of line separators in it, or -1 when they are to be
// counted again.
constexpr int NotCounted = -1;

// A document's characters without the paragraph separator that always ends it.
int CharactersOf(const QTextDocument* document) {
    return document->characterCount() - 1;
}

int LineSeparatorsIn(QTextBlock block) {
    if (block.userState() == NotCounted)
        block.setUserState(static_cast<int>(block.text().count(QChar::LineSeparator)));
    return block.userState();
}

} // namespace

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
// block, the line separators in the blocks before and in its own block before it.
std::size_t InputEdits::byteAt(int position) const {
    const QTextBlock block = document_->findBlock(position);
    std::size_t breaks = static_cast<std::size_t>(block.blockNumber());
    for (QTextBlock before = document_->begin(); before != block; before = before.next())
        breaks += static_cast<std::size_t>(LineSeparatorsIn(before));
    breaks += static_cast<std::size_t>(
        block.text().left(position - block.position()).count(QChar::LineSeparator));
    return static_cast<std::size_t>(position) + breaks;
}

// The document reports a change of its whole text as reaching one character past its end, on
// both sides; the edit is only believed when the counts before and after agree with it.
void InputEdits::contentsChanged(int position, int charsRemoved, int charsAdded) {
    if (!followed_ || replacing_)
        return;
    const int characters = CharactersOf(document_);
    const int beyond = std::max(0, position + charsAdded - characters);
    charsRemoved -= beyond;
    charsAdded -= beyond;
    for (QTextBlock block = document_->findBlock(position);
         block.isValid() && block.position() <= position + charsAdded; block = block.next())
        block.setUserState(NotCounted);
    QTextCursor cursor(document_);
    cursor.setPosition(position);
    cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
    QString added = cursor.selectedText();
    if (charsRemoved < 0 || position + charsRemoved > characters_ ||
        characters != characters_ - charsRemoved + charsAdded || !MapsCharacterByCharacter(added)) {
        followed_ = false;
        edits_.clear();
        return;
    }
    characters_ = characters;
    added.replace(QChar::ParagraphSeparator, u'\n');
    added.replace(QChar::LineSeparator, u'\n');
    edits_.push_back(
        {byteAt(position), static_cast<std::size_t>(charsRemoved), ToEngineText(added)});
}

} // namespace veldrask
