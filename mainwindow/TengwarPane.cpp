#include "mainwindow/TengwarPane.h"

#include "platform/Text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace veldrask {

int CountLines(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
}

TengwarPane::TengwarPane(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    measureCodes();
    wrapLines();
}

void TengwarPane::setCodes(std::string codes) {
    codes_ = std::move(codes);
    wrapLines();
    update();
    emit codesChanged();
}

std::string TengwarPane::displayedLine(int index) const {
    const Line& line = lines_.at(static_cast<size_t>(index));
    return codes_.substr(line.begin, line.end - line.begin);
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

// Widths per code, so wrapping a long text never asks the font about a whole line.
void TengwarPane::measureCodes() {
    const QFontMetricsF metrics(font());
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        advance_[b] = metrics.horizontalAdvance(FromCp1252(std::string_view(&byte, 1)));
    }
}

// Breaks each carriage-return line at blanks so that it fits the width; a word wider than the
// pane is broken between two codes.
void TengwarPane::wrapLines() {
    lines_.clear();
    lines_.reserve(static_cast<size_t>(CountLines(codes_)));
    const double width = std::max(1, contentsRect().width());
    const auto size = static_cast<uint32_t>(codes_.size());
    uint32_t begin = 0;
    while (true) {
        uint32_t end = begin;
        while (end < size && codes_[end] != '\r')
            ++end;
        uint32_t start = begin;
        while (true) {
            double x = 0;
            uint32_t i = start, lastBlank = start;
            bool hasBlank = false;
            for (; i < end; ++i) {
                const auto b = static_cast<unsigned char>(codes_[i]);
                if (b == ' ' && i > start) {
                    lastBlank = i;
                    hasBlank = true;
                }
                if (x + advance_[b] > width && i > start && b != ' ')
                    break;
                x += advance_[b];
            }
            if (i >= end) {
                lines_.push_back({start, end});
                break;
            }
            uint32_t lineEnd = hasBlank ? lastBlank : i;
            uint32_t next = lineEnd;
            while (lineEnd > start && codes_[lineEnd - 1] == ' ')
                --lineEnd;
            while (next < end && codes_[next] == ' ')
                ++next;
            lines_.push_back({start, lineEnd});
            start = next;
        }
        if (end >= size)
            break;
        begin = end + 1;
    }
    firstLine_ = std::min(firstLine_, displayedLineCount() - 1);
}

void TengwarPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = lineHeight();
    const int ascent = QFontMetrics(font()).ascent();
    int y = 0;
    for (int line = firstLine_; line < displayedLineCount() && y < this->height(); ++line) {
        const Line& l = lines_[static_cast<size_t>(line)];
        painter.drawText(QPointF(contentsRect().left(), y + ascent),
                         FromCp1252(std::string_view(codes_).substr(l.begin, l.end - l.begin)));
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
        measureCodes();
        wrapLines();
        update();
    }
}

} // namespace veldrask
