// The installed fonts, as the settings see them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrask {

// Names of the fonts installed for the screen, in Windows-1252 like the names in Settings.
// The window fills it from the platform's font database; tests fill it by hand.
using FontNames = std::vector<std::string>;

// On when `name` equals one of the installed names without regard to letter case.
bool IsFontInstalled(const FontNames& installed, std::string_view name);

// On when `name` equals one of the installed names exactly, letter case included.
bool IsFontInstalledExactly(const FontNames& installed, std::string_view name);

} // namespace veldrask
