// Tengwar codes broken into lines that fit a width, as the Tengwar pane shows them and as they
// are printed and exported.
#pragma once

#include <QFont>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veldrask {

// The width of each of the 256 codes in a font.
using CodeAdvances = std::array<double, 256>;

// Widths per code, so that wrapping a long text never asks the font about a whole line.
CodeAdvances AdvancesOf(const QFont& font);

// One line as displayed: the codes from `begin` up to `end`, without the carriage return or the
// blanks it wrapped at.
struct CodeLine {
    uint32_t begin, end;
};

// Breaks each carriage-return line of `codes` at blanks so that it fits `width`; a word wider
// than the width is broken between two codes. An infinite width leaves the lines whole.
// Appends the lines to `lines`.
void WrapCodes(std::string_view codes, const CodeAdvances& advance, double width,
               std::vector<CodeLine>& lines);

// The same for the carriage-return lines from `begin` (a line's start) to `end` (a carriage
// return or the end of the codes) only, so that a change is wrapped again where it was made.
void WrapCodeRange(std::string_view codes, const CodeAdvances& advance, double width,
                   uint32_t begin, uint32_t end, std::vector<CodeLine>& lines);

} // namespace veldrask
