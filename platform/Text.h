// Text at the boundary between Qt and the engine, which works on single bytes of Windows-1252.
#pragma once

#include <QString>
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

} // namespace veldrask
