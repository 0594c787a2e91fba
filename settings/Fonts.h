// The installed fonts, as the settings see them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace veldrask {

// The fonts the program names itself: the Tengwar fonts it offers, in the order in which it
// prefers them (the two fonts of its own encoding that users install, then its own font, which
// it always brings along), and the text font of a settings file that names none.
inline constexpr std::string_view TengwarQuenyaFont = "Tengwar Quenya";
inline constexpr std::string_view TengwarSindarinFont = "Tengwar Sindarin";
inline constexpr std::string_view TengwarVeldraskFont = "Tengwar Veldrask";
inline constexpr std::array<std::string_view, 3> TengwarFonts = {
    TengwarQuenyaFont, TengwarSindarinFont, TengwarVeldraskFont};
inline constexpr std::string_view DefaultTextFont = "MS Sans Serif";

// Names of the fonts installed for the screen, in Windows-1252 like the names in Settings.
// The window fills it from the platform's font database; tests fill it by hand.
using FontNames = std::vector<std::string>;

// On when `name` equals one of the installed names without regard to letter case.
bool IsFontInstalled(const FontNames& installed, std::string_view name);

// On when `name` equals one of the installed names exactly, letter case included.
bool IsFontInstalledExactly(const FontNames& installed, std::string_view name);

} // namespace veldrask
