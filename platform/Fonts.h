// The fonts installed for the screen, as the settings' font test wants them, and the face that
// stands in for the text font the windows were drawn for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrask {

// Draws DefaultTextFont where that font is missing: a narrow sans serif (Debian's
// fonts-liberation) in which every caption fits the width its control is given.
inline constexpr std::string_view TextFontStandIn = "Liberation Sans Narrow";

// Lets a missing DefaultTextFont be drawn in TextFontStandIn, when that is installed; from then
// on DefaultTextFont counts as installed, so that settings naming it keep it. Call it once at
// start-up. True when DefaultTextFont can be drawn, by itself or by its stand-in.
bool UseTextFontStandIn();

// Family names of every font the application can use, application fonts and DefaultTextFont
// through its stand-in included, as Windows-1252 bytes.
std::vector<std::string> InstalledFontNames();

// DefaultTextFont when it is installed, else the platform's own interface font, so that a
// fresh installation never asks for a font this system lacks.
std::string TextFontFallback();

} // namespace veldrask
