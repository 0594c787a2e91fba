// Fonts pinned for the printing tests, so that the system's font fallback cannot change them:
// the Tengwar part prints in "DejaVu Serif", the text part in "DejaVu Sans".
#pragma once

#include "settings/Settings.h"

#include <QFontDatabase>
#include <QString>

inline bool AddPrintTestFonts() {
    const QString folder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    return QFontDatabase::addApplicationFont(folder + "DejaVuSerif.ttf") >= 0 &&
           QFontDatabase::addApplicationFont(folder + "DejaVuSans.ttf") >= 0;
}

inline veldrask::Settings PrintTestSettings() {
    veldrask::Settings settings;
    settings.TengwarFont = "DejaVu Serif";
    settings.TengwarFontSz = 20;
    settings.TextFont = "DejaVu Sans";
    settings.TextFontSz = 10;
    return settings;
}
