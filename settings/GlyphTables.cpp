#include "settings/Settings.h"

namespace veldrask {

namespace {

struct SignStyle {
    std::array<const char*, 4> doubling;
    std::array<const char*, 2> nasal;
};

const std::array<SignStyle, 2> SignStyles = {{
    {{"\x3F", "\x2F", "\x3A", "\x3B"}, {"\x50", "\x70"}},
    {{"\xED", "\xEF", "\x22", "\x27"}, {"\x7B", "\x5B"}},
}};

} // namespace

const std::array<TehtaArray, 8> TehtaGlyphSets = {{
    {"\x23", "\x45", "\x44", "\x43"},
    {"\x24", "\x52", "\x46", "\x56"},
    {"\x25", "\x54", "\x47", "\x42"},
    {"\x5E", "\x59", "\x48", "\x4E"},
    {"\x55", "\x55", "\x4A", "\x4D"},
    {"\xD4", "\xD5", "\xD6", "\xD7"},
    {"\xD8", "\xD9", "\xDA", "\xDB"},
    {"\xE8", "\xE9", "\xEA", "\xEB"},
}};

void SetSignStyle(Settings& settings, int style) {
    if (style < 0 || style >= static_cast<int>(SignStyles.size()))
        return;
    const SignStyle& row = SignStyles[style];
    settings.DubbleringsTecken = static_cast<int16_t>(style);
    for (size_t i = 0; i < row.doubling.size(); ++i)
        settings.DoublingSigns[i] = row.doubling[i];
    for (size_t i = 0; i < row.nasal.size(); ++i)
        settings.NasalSigns[i] = row.nasal[i];
}

TehtaArray& TehtaOf(Settings& settings, Vowel vowel) {
    switch (vowel) {
    case Vowel::A:
        return settings.TehtaA;
    case Vowel::E:
        return settings.TehtaE;
    case Vowel::I:
        return settings.TehtaI;
    case Vowel::O:
        return settings.TehtaO;
    case Vowel::U:
        return settings.TehtaU;
    case Vowel::Y:
        break;
    }
    return settings.TehtaY;
}

const TehtaArray& TehtaOf(const Settings& settings, Vowel vowel) {
    return TehtaOf(const_cast<Settings&>(settings), vowel);
}

void SetTehtaShape(Settings& settings, Vowel vowel, int shape) {
    if (shape < 0 || shape >= static_cast<int>(TehtaGlyphSets.size()))
        return;
    TehtaOf(settings, vowel) = TehtaGlyphSets[shape];
}

int TehtaShapeOf(const TehtaArray& tehta) {
    for (size_t shape = 0; shape < TehtaGlyphSets.size(); ++shape)
        if (TehtaGlyphSets[shape][0] == tehta[0])
            return static_cast<int>(shape);
    return -1;
}

int DefaultTehtaShape(Vowel vowel) {
    return static_cast<int>(vowel);
}

} // namespace veldrask
