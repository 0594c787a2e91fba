// Text at the boundary between Qt and the engine, which works on single bytes of Windows-1252.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veldrask {

// Every byte as its Windows-1252 character; the five undefined bytes become U+0081, U+008D,
// U+008F, U+0090 and U+009D, so Tengwar codes survive the trip.
QString FromCp1252(std::string_view bytes);

// A character that Windows-1252 cannot hold becomes UnknownCharacter, which no rule knows.
std::string ToCp1252(const QString& text);

// A text box's plain text as engine bytes: every line break becomes CR LF.
std::string ToEngineText(const QString& plainText);

// Engine bytes as a text box's plain text: CR LF, and a lone CR or LF, become one line break.
QString FromEngineText(std::string_view bytes);

// Engine bytes (every line break CR LF) as the plain text of a long text's box. A paragraph is
// laid out whole on every edit, so line breaks become line separators (U+2028) within
// paragraphs of about CharactersPerParagraph characters, and a line that goes on much longer is
// cut at a space, which a paragraph separator takes the place of.
inline constexpr std::size_t CharactersPerParagraph = 4096;
inline constexpr std::size_t LongestLineParagraph = 2 * CharactersPerParagraph;
struct Paragraphs {
    std::size_t length = 0; // characters of the paragraph not yet ended
    std::size_t ended = 0;
    std::vector<std::size_t> endingInSpace; // by number, from 0
};
QString FromEngineTextInParagraphs(std::string_view bytes, Paragraphs& paragraphs);

} // namespace veldrask
