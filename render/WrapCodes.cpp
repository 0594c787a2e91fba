#include "render/WrapCodes.h"

#include "platform/Text.h"

#include <QFontMetricsF>

namespace veldrask {

CodeAdvances AdvancesOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    CodeAdvances advance{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        advance[b] = metrics.horizontalAdvance(FromCp1252(std::string_view(&byte, 1)));
    }
    return advance;
}

namespace {

// Breaks one carriage-return line, the codes from `start` up to `end`.
void WrapLine(std::string_view codes, const CodeAdvances& advance, double width, uint32_t start,
              uint32_t end, std::vector<CodeLine>& lines) {
    while (true) {
        double x = 0;
        uint32_t i = start, lastBlank = start;
        bool hasBlank = false;
        for (; i < end; ++i) {
            const auto b = static_cast<unsigned char>(codes[i]);
            if (b == ' ' && i > start) {
                lastBlank = i;
                hasBlank = true;
            }
            if (x + advance[b] > width && i > start && b != ' ')
                break;
            x += advance[b];
        }
        if (i >= end) {
            lines.push_back({start, end});
            return;
        }
        uint32_t lineEnd = hasBlank ? lastBlank : i;
        uint32_t next = lineEnd;
        while (lineEnd > start && codes[lineEnd - 1] == ' ')
            --lineEnd;
        while (next < end && codes[next] == ' ')
            ++next;
        lines.push_back({start, lineEnd});
        start = next;
    }
}

} // namespace

void WrapCodes(std::string_view codes, const CodeAdvances& advance, double width,
               std::vector<CodeLine>& lines) {
    WrapCodeRange(codes, advance, width, 0, static_cast<uint32_t>(codes.size()), lines);
}

void WrapCodeRange(std::string_view codes, const CodeAdvances& advance, double width,
                   uint32_t begin, uint32_t endOfRange, std::vector<CodeLine>& lines) {
    const auto size = static_cast<uint32_t>(codes.size());
    while (true) {
        uint32_t end = begin;
        while (end < size && codes[end] != '\r')
            ++end;
        WrapLine(codes, advance, width, begin, end, lines);
        if (end >= endOfRange)
            return;
        begin = end + 1;
    }
}

} // namespace veldrask
