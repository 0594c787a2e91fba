// Text at the boundary between Qt and the engine, which works on single bytes of Windows-1252.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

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

// Engine bytes (every line break CR LF) as the plain text of a long text's box: a paragraph is
// laid out whole on every edit, so line breaks become line separators (U+2028) within
// paragraphs of about CharactersPerParagraph characters. `paragraph` counts the characters of the
// paragraph not yet ended, from one piece of a text to the next.
inline constexpr std::size_t CharactersPerParagraph = 4096;
QString FromEngineTextInParagraphs(std::string_view bytes, std::size_t& paragraph);

} // namespace veldrask
