#include "mainwindow/TengwarPane.h"

#include "platform/Text.h"

#include <QEvent>
#include <QFontMetrics>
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
    const CodeLine& line = lines_.at(static_cast<size_t>(index));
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

void TengwarPane::measureCodes() {
    advance_ = AdvancesOf(font());
}

void TengwarPane::wrapLines() {
    lines_.clear();
    lines_.reserve(static_cast<size_t>(CountLines(codes_)));
    WrapCodes(codes_, advance_, std::max(1, contentsRect().width()), lines_);
    firstLine_ = std::min(firstLine_, displayedLineCount() - 1);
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
