// Numerals, digit by digit in the order of the input; ten and eleven have signs of their own
// and a 2 directly after a numeral takes its second form.
#include "engine/SharedRules.h"

namespace veldrask::engine {

namespace {

constexpr char Ten = '\x96';
constexpr char Eleven = '\x97';
constexpr char TwoAfterNumeral = '\x98';
constexpr unsigned char Zero = 0x8C; // a digit d is Zero + d

void WriteNumeral(Walk& walk, char code, size_t consumed) {
    walk.out += code;
    walk.SetClasses(Numeral, NoCurl);
    walk.Pos += consumed;
}

} // namespace

void MatchNumber(Walk& walk) {
    for (;;) {
        const int c = walk.CharAt(walk.Pos);
        if (c == '1') {
            const int next = walk.CharAt(walk.Pos + 1);
            if (next == '0' || next == '1') {
                WriteNumeral(walk, next == '0' ? Ten : Eleven, 2);
                continue;
            }
        }
        if (c == '2' && walk.PrevClass == Numeral)
            WriteNumeral(walk, TwoAfterNumeral, 1);
        else if (c >= '0' && c <= '9')
            WriteNumeral(walk, static_cast<char>(Zero + (c - '0')), 1);
        else
            return;
    }
}

} // namespace veldrask::engine
