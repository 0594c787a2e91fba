// Letter case of Windows-1252 text, as the settings file and font names compare it.
#pragma once

#include <string_view>

namespace veldrask {

// The small letter of a Windows-1252 capital (A to Z, 0xC0 to 0xDE except 0xD7, and 0x8A,
// 0x8C, 0x8E, 0x9F); any other byte unchanged.
constexpr char FoldCp1252(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<char>(b + 0x20);
    if (b == 0x8A || b == 0x8C || b == 0x8E)
        return static_cast<char>(b + 0x10);
    if (b == 0x9F)
        return static_cast<char>(0xFF);
    return c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCp1252(a[i]) != FoldCp1252(b[i]))
            return false;
    return true;
}

} // namespace veldrask
