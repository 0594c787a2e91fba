#include "mainwindow/InputEdits.h"

#include "platform/Text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace veldrask {

namespace {

// A document's characters without the paragraph separator that always ends it.
int CharactersOf(const QTextDocument* document) {
    return document->characterCount() - 1;
}

} // namespace

bool MapsCharacterByCharacter(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.isSurrogate() || c == u'\r' || c == u'\n'; });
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
    countDocument();
}

void InputEdits::Replace(std::string text, const std::function<void()>& change) {
    edits_.clear();
    edits_.push_back({0, WholeText, std::move(text)});
    followed_ = true;
    replacing_ = true;
    change();
    replacing_ = false;
    countDocument();
}

void InputEdits::countDocument() {
    characters_ = CharactersOf(document_);
    blocks_ = document_->blockCount();
}

// The document reports a change of its whole text as reaching one character past its end, on
// both sides; the edit is only believed when the counts before and after agree with it.
void InputEdits::contentsChanged(int position, int charsRemoved, int charsAdded) {
    if (!followed_ || replacing_)
        return;
    const int characters = CharactersOf(document_);
    const int blocks = document_->blockCount();
    const int beyond = std::max(0, position + charsAdded - characters);
    charsRemoved -= beyond;
    charsAdded -= beyond;
    QTextCursor cursor(document_);
    cursor.setPosition(position);
    cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
    QString added = cursor.selectedText();
    const auto addedBreaks = static_cast<int>(added.count(QChar::ParagraphSeparator));
    const int removedBreaks = blocks_ - blocks + addedBreaks;
    if (charsRemoved < 0 || position + charsRemoved > characters_ ||
        characters != characters_ - charsRemoved + charsAdded || removedBreaks < 0 ||
        removedBreaks > charsRemoved || !MapsCharacterByCharacter(added)) {
        followed_ = false;
        edits_.clear();
        return;
    }
    characters_ = characters;
    blocks_ = blocks;
    added.replace(QChar::ParagraphSeparator, u'\n');
    const auto at =
        static_cast<std::size_t>(position + document_->findBlock(position).blockNumber());
    edits_.push_back(
        {at, static_cast<std::size_t>(charsRemoved + removedBreaks), ToEngineText(added)});
}

} // namespace veldrask
