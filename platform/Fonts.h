// The fonts installed for the screen, as the settings' font test wants them.
#pragma once

#include <string>
#include <vector>

namespace veldrask {

// Family names of every font the application can use, application fonts included,
// as Windows-1252 bytes.
std::vector<std::string> InstalledFontNames();

// DefaultTextFont when it is installed, else the platform's own interface font, so that a
// fresh installation never asks for a font this system lacks.
std::string TextFontFallback();

} // namespace veldrask
