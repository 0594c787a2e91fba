#include "settings/MainWindowKeys.h"

#include "settings/SettingsFile.h"

#include <algorithm>
#include <cstdint>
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

// Stored numbers may lie anywhere in the range of int: the edges are summed in 64 bits.
struct Span {
    int64_t start, length;
    int64_t end() const { return start + length; }
};

Span Horizontal(const WindowFrame& f) {
    return {f.left, f.width};
}
Span Vertical(const WindowFrame& f) {
    return {f.top, f.height};
}

int64_t Overlap(Span a, Span b) {
    return std::max<int64_t>(0, std::min(a.end(), b.end()) - std::max(a.start, b.start));
}

bool Contains(Span outer, Span inner) {
    return inner.start >= outer.start && inner.end() <= outer.end();
}

// `inner` no longer than `outer` and moved as little as needed to lie inside it.
Span FitInto(Span inner, Span outer) {
    const int64_t length = std::clamp<int64_t>(inner.length, 0, outer.length);
    return {std::clamp(inner.start, outer.start, outer.end() - length), length};
}

WindowState StateOf(const ClosingWindow& window) {
    if (window.minimised)
        return WindowState::Minimised;
    return window.maximised ? WindowState::Maximised : WindowState::Normal;
}

} // namespace

WindowFrame FitOnScreen(const WindowFrame& frame, std::span<const WindowFrame> areas) {
    if (areas.empty())
        return frame;
    const auto overlap = [&](const WindowFrame& area) {
        return Overlap(Horizontal(frame), Horizontal(area)) *
               Overlap(Vertical(frame), Vertical(area));
    };
    const WindowFrame* best = &areas.front();
    for (const WindowFrame& area : areas) {
        if (Contains(Horizontal(area), Horizontal(frame)) &&
            Contains(Vertical(area), Vertical(frame)))
            return frame;
        if (overlap(area) > overlap(*best))
            best = &area;
    }
    const Span x = FitInto(Horizontal(frame), Horizontal(*best));
    const Span y = FitInto(Vertical(frame), Vertical(*best));
    return {.left = static_cast<int>(x.start),
            .top = static_cast<int>(y.start),
            .width = static_cast<int>(x.length),
            .height = static_cast<int>(y.length)};
}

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
