// Punctuation marks; every sign written here ends a word.
#include "engine/SharedRules.h"

namespace veldrask::engine {

namespace {

struct Punctuation {
    unsigned char input;
    unsigned char output;
};

constexpr Punctuation PunctuationTable[] = {
    {0x2E, 0x3D}, // "." full stop
    {0x2C, 0x7E}, // "," comma
    {0x3A, 0x2D}, // ":" colon
    {0x96, 0xFC}, // en dash
    {0x97, 0xFC}, // em dash
    {0x85, 0x85}, // horizontal ellipsis
    {0x21, 0xFB}, // "!"
    {0x3F, 0xFA}, // "?"
    {0xB6, 0xB6}, // pilcrow
    {0x9B, 0x9B}, // single right-pointing angle quotation mark
    {0xA4, 0xA4}, // currency sign
    {0xA6, 0xA6}, // broken bar
    {0xA7, 0xA7}, // section sign
    {0xAB, 0xAB}, // left-pointing double angle quotation mark
    {0xB7, 0xB7}, // middle dot
    {0xBB, 0xBB}, // right-pointing double angle quotation mark
    {0x8B, 0x8B}, // single left-pointing angle quotation mark
};

// Output code by input byte; 0 where the byte is no punctuation mark.
constexpr std::array<unsigned char, 256> PunctuationByByte = [] {
    std::array<unsigned char, 256> table{};
    for (const Punctuation& mark : PunctuationTable)
        table[mark.input] = mark.output;
    return table;
}();

} // namespace

bool IsPunctuation(unsigned char c) {
    return PunctuationByByte[c] != 0;
}

void MatchPunctuation(Walk& walk) {
    while (walk.Pos < walk.text.size()) {
        const unsigned char output =
            PunctuationByByte[static_cast<unsigned char>(walk.text[walk.Pos])];
        if (output == 0)
            return;
        walk.out += static_cast<char>(output);
        walk.SetClasses(WordStart, NoCurl);
        ++walk.Pos;
    }
}

} // namespace veldrask::engine
