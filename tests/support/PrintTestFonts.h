// Fonts pinned for the printing tests, so that the system's font fallback cannot change them:
// the Tengwar part prints in the fixture font "Tengwar Quenya", the text part in "DejaVu Sans".
#pragma once

#include "settings/Settings.h"
#include "support/GuiTestSupport.h"

#include <QFontDatabase>
#include <QString>

inline bool AddPrintTestFonts() {
    return veldrask::test::LoadFixtureFonts() &&
           QFontDatabase::addApplicationFont(
               QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) >= 0;
}

inline veldrask::Settings PrintTestSettings() {
    veldrask::Settings settings;
    settings.TengwarFont = "Tengwar Quenya";
    settings.TengwarFontSz = 20;
    settings.TextFont = "DejaVu Sans";
    settings.TextFontSz = 10;
    return settings;
}
