#include "settings/MainWindowKeys.h"

#include "settings/SettingsFile.h"

#include <vector>

namespace veldrask {

namespace {

// The value's number, or none when the key is missing.
std::optional<int> StoredNumber(const IniReader& reader, SettingKey id) {
    const std::string value = ReadSettingText(reader, id);
    if (value.empty())
        return std::nullopt;
    return IniNumber(value);
}

// A Width or Height of the file, when it is large enough to count.
std::optional<int> StoredLength(const IniReader& reader, SettingKey id) {
    const int length = IniNumber(ReadSettingText(reader, id));
    if (length <= SmallestStoredLength)
        return std::nullopt;
    return length;
}

WindowState StateOf(int status) {
    switch (status) {
    case static_cast<int>(WindowState::Minimised):
        return WindowState::Minimised;
    case static_cast<int>(WindowState::Maximised):
        return WindowState::Maximised;
    default:
        return WindowState::Normal;
    }
}

WindowState StateOf(const ClosingWindow& window) {
    if (window.minimised)
        return WindowState::Minimised;
    return window.maximised ? WindowState::Maximised : WindowState::Normal;
}

} // namespace

StoredWindow ReadMainWindowKeys(Settings& settings, const IniReader& reader) {
    StoredWindow stored;
    stored.left = StoredNumber(reader, SettingKey::PositionX);
    stored.top = StoredNumber(reader, SettingKey::PositionY);
    stored.width = StoredLength(reader, SettingKey::PositionWidth);
    stored.height = StoredLength(reader, SettingKey::PositionHeight).value_or(DefaultWindowHeight);
    stored.state = StateOf(IniNumber(ReadSettingText(reader, SettingKey::PositionStatus)));

    // Any positive size is taken, also one the size box itself would refuse.
    const std::string size = ReadSetting(settings, reader, SettingKey::TengwarFontSz);
    if (IniNumber(size) > 0) {
        stored.sizeBoxText = size;
        stored.paneSize = IniNumber(size);
    } else {
        stored.sizeBoxText = DefaultSizeBoxText;
        stored.paneSize = DefaultPaneSize;
        settings.TengwarFontSz = DefaultPaneSize;
    }

    stored.automaticKnown = !ReadSetting(settings, reader, SettingKey::Automatisk).empty();
    return stored;
}

IniStatus WriteMainWindowKeys(const std::string& file, const ClosingWindow& window) {
    const std::string status = std::to_string(static_cast<int>(StateOf(window)));
    const std::string x = std::to_string(window.frame.left);
    const std::string y = std::to_string(window.frame.top);
    const std::string width = std::to_string(window.frame.width);
    const std::string height = std::to_string(window.frame.height);
    std::vector<SettingText> texts = {{SettingKey::TengwarFontSz, window.sizeBoxText},
                                      {SettingKey::PositionStatus, status}};
    if (!window.maximised)
        texts.insert(texts.end(), {{SettingKey::PositionX, x},
                                   {SettingKey::PositionY, y},
                                   {SettingKey::PositionWidth, width},
                                   {SettingKey::PositionHeight, height}});
    return WriteSettingTexts(file, texts);
}

} // namespace veldrask
