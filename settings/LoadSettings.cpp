#include "settings/LoadSettings.h"

#include "settings/SettingsFile.h"

#include <string_view>

namespace veldrask {

namespace {

std::string InstalledOr(const FontNames& installed, const std::string& name,
                        std::string_view fallback) {
    return !name.empty() && IsFontInstalled(installed, name) ? name : std::string(fallback);
}

std::string_view FirstTengwarFont(const FontNames& installed) {
    for (std::string_view font : TengwarFonts)
        if (IsFontInstalled(installed, font))
            return font;
    return DefaultTextFont;
}

void ResolveFonts(Settings& settings, const IniReader& reader, const FontNames& installed,
                  std::string_view textFontFallback) {
    settings.TengwarFont = InstalledOr(installed, ReadSettingText(reader, SettingKey::TengwarFont),
                                       FirstTengwarFont(installed));
    settings.TextFont =
        InstalledOr(installed, ReadSettingText(reader, SettingKey::TextFont), textFontFallback);
}

std::optional<int16_t> SizeWithin(int16_t size, int16_t lowest, int16_t beyond) {
    if (size >= lowest && size < beyond)
        return size;
    return std::nullopt;
}

} // namespace

LoadResult LoadSettings(Settings& settings, const IniReader& reader, const FontNames& installed,
                        std::string_view textFontFallback) {
    ResolveFonts(settings, reader, installed, textFontFallback);
    for (const SettingRow& row : SettingsTable())
        if (row.loadedBy == LoadedBy::Record)
            ReadSetting(settings, reader, row.id);

    LoadResult result;
    ReadSetting(settings, reader, SettingKey::TengwarFontSz);
    result.tengwarPaneSize = SizeWithin(settings.TengwarFontSz, 5, 81);
    if (result.tengwarPaneSize)
        result.sizeBoxText = BlankLedNumber(settings.TengwarFontSz);
    ReadSetting(settings, reader, SettingKey::TextFontSz);
    result.textPaneSize = SizeWithin(settings.TextFontSz, 6, 81);

    // The final checks want the exact name, so a name accepted above in another letter case
    // falls back here. The fallback is a font that is there, so that the settings dialogs can
    // keep it; the pane shows the program's own font when it comes to that.
    result.setTengwarPaneFont = IsFontInstalledExactly(installed, settings.TengwarFont);
    if (!result.setTengwarPaneFont) {
        const bool ownFont = !IsFontInstalledExactly(installed, TengwarQuenyaFont) &&
                             IsFontInstalledExactly(installed, TengwarVeldraskFont);
        settings.TengwarFont = ownFont ? TengwarVeldraskFont : TengwarQuenyaFont;
        result.setTengwarPaneFont = ownFont;
    }
    if (!IsFontInstalledExactly(installed, settings.TextFont))
        settings.TextFont = textFontFallback;
    return result;
}

} // namespace veldrask
