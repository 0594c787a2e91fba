#include "mainwindow/TengwarPane.h"

#include "platform/Text.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace veldrask {

int CountLines(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
}

namespace {
const std::string NoCodes;
}

TengwarPane::TengwarPane(QWidget* parent) : QWidget(parent), codes_(&NoCodes) {
    setAutoFillBackground(true);
    wrapLines();
}

void TengwarPane::setCodes(const std::string& codes) {
    codes_ = &codes;
    wrapLines();
    update();
    emit codesChanged();
}

std::string TengwarPane::displayedLine(int index) const {
    const CodeLine& line = lines_.at(static_cast<size_t>(index));
    return codes_->substr(line.begin, line.end - line.begin);
}

void TengwarPane::setFirstLine(int line) {
    line = std::clamp(line, 0, std::max(0, displayedLineCount() - 1));
    if (line == firstLine_)
        return;
    firstLine_ = line;
    update();
}

int TengwarPane::lineHeight() const {
    return QFontMetrics(font()).lineSpacing();
}

void TengwarPane::wrapLines() {
    lines_.clear();
    lines_.reserve(static_cast<size_t>(CountLines(*codes_)));
    wrapRange(0, static_cast<uint32_t>(codes_->size()), lines_);
    firstLine_ = std::min(firstLine_, displayedLineCount() - 1);
}

// Only the carriage-return lines that the change met are wrapped again; the lines after them
// move by the change of length. The lines are found in the new codes, which hold the same
// carriage returns as the old ones before `begin` and after the change.
void TengwarPane::replaceCodes(std::size_t begin, std::size_t removed, std::size_t inserted) {
    const std::string_view codes = *codes_;
    const std::size_t lineStart = codes.substr(0, begin).rfind('\r') + 1; // npos + 1 is 0
    const std::size_t lineEnd = std::min(codes.find('\r', begin + inserted), codes.size());
    const std::size_t oldLineEnd = lineEnd - inserted + removed;
    const auto byBegin = [](const CodeLine& line, std::size_t at) { return line.begin < at; };
    const auto first = std::lower_bound(lines_.begin(), lines_.end(), lineStart, byBegin);
    const auto last = std::lower_bound(first, lines_.end(), oldLineEnd + 1, byBegin);
    const auto shift = static_cast<uint32_t>(inserted - removed); // wraps round when shorter
    std::vector<CodeLine> wrapped;
    wrapRange(static_cast<uint32_t>(lineStart), static_cast<uint32_t>(lineEnd), wrapped);
    for (auto line = last; line != lines_.end(); ++line) {
        line->begin += shift;
        line->end += shift;
    }
    const auto at = lines_.erase(first, last);
    lines_.insert(at, wrapped.begin(), wrapped.end());
    firstLine_ = std::min(firstLine_, displayedLineCount() - 1);
    update();
    emit codesChanged();
}

// At the pane's width, never less than a pixel.
void TengwarPane::wrapRange(uint32_t begin, uint32_t end, std::vector<CodeLine>& out) const {
    WrapCodeRange(*codes_, advance_, std::max(1, contentsRect().width()), begin, end, out);
}

void TengwarPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = lineHeight();
    const int ascent = QFontMetrics(font()).ascent();
    int y = 0;
    for (int line = firstLine_; line < displayedLineCount() && y < this->height(); ++line) {
        const CodeLine& l = lines_[static_cast<size_t>(line)];
        painter.drawText(QPointF(contentsRect().left(), y + ascent),
                         FromCp1252(std::string_view(*codes_).substr(l.begin, l.end - l.begin)));
        y += height;
    }
}

void TengwarPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    wrapLines();
}

void TengwarPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        advance_ = AdvancesOf(font());
        wrapLines();
        update();
    }
}

} // namespace veldrask
