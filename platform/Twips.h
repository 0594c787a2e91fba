// Lengths in twips (1/1440 inch), the unit of every stored position and size, converted with the
// primary screen's logical resolution.
#pragma once

namespace veldrask {

inline constexpr int TwipsPerInch = 1440;

// Twips per pixel, horizontally and vertically (15 on a 96-dpi screen).
double TwipsPerPixelX();
double TwipsPerPixelY();

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

} // namespace veldrask
