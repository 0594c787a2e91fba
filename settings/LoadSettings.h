// Start-up loading of the settings: the half that reads the file and the installed fonts.
// Applying the result to the main window is the window's half:
//
//   const IniReader reader(SettingsFilePath());
//   const LoadResult result = LoadSettings(settings, reader, installedFonts);
//   ... create the main window; its own reading of [Position], [Fonts] TengwarFontSz and
//   [Generering] Automatisk runs first, then the result is applied so that it wins:
//   if (result.tengwarPaneSize) { txtTengwar size = *result.tengwarPaneSize;
//                                 Combo1 text = result.sizeBoxText; }
//   if (result.textPaneSize) txtText size = *result.textPaneSize;
//   if (result.setTengwarPaneFont) txtTengwar font = settings.TengwarFont;
//   if (!reader.Status()) show IniReadFailureText(reader.Status()) once.
#pragma once

#include "settings/Fonts.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldrask {

// What the main window applies after loading.
struct LoadResult {
    std::optional<int16_t> tengwarPaneSize; // point size of txtTengwar, when in 5 to 80
    std::string sizeBoxText;                // the size box text that goes with it, e.g. " 12"
    std::optional<int16_t> textPaneSize;    // point size of txtText, when in 6 to 80
    bool setTengwarPaneFont = false;        // set txtTengwar's font to settings.TengwarFont
};

// Fills `settings` from the file behind `reader` and from the installed font names: the
// fonts, every transcription option with its read rule and default, and the two sizes.
// Automatisk and the placement are the main window's to read. A file that cannot be read
// gives the defaults; reader.Status() tells the caller. `textFontFallback` stands in for
// DefaultTextFont where a platform lacks that font.
LoadResult LoadSettings(Settings& settings, const IniReader& reader, const FontNames& installed,
                        std::string_view textFontFallback = DefaultTextFont);

} // namespace veldrask
