#include "settings/Fonts.h"

#include "settings/TextCase.h"

#include <algorithm>

namespace veldrask {

bool IsFontInstalled(const FontNames& installed, std::string_view name) {
    return std::ranges::any_of(
        installed, [name](const std::string& font) { return EqualsIgnoringCase(font, name); });
}

bool IsFontInstalledExactly(const FontNames& installed, std::string_view name) {
    return std::ranges::find(installed, name) != installed.end();
}

} // namespace veldrask
