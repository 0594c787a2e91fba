// Tengwar as Unicode text: every font code the engine writes, as the sign it stands for in the
// ConScript Unicode Registry's Tengwar block (U+E000 to U+E07F), in the layout that the free
// Unicode Tengwar fonts share. The same table tells the font generator (resources/font/) where
// the glyph of each code sits, so the font and the text cannot disagree.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldrask {

// Where a font draws a code's sign. A mark has no width and sits on the sign before it, in
// the place that its variant of the sign was made for.
enum class Placement : uint8_t {
    Spacing,     // a sign of its own width: a tengwa, carrier, numeral or punctuation mark
    OverWide,    // a mark over a wide tengwa: ando, numen, lambe, ...
    OverLeftBow, // over a tengwa whose bow is left of its stem: quesse, harma, hwesta
    OverNarrow,  // over a narrow tengwa: tinco, parma, óre, ...
    OverCarrier, // over the short carrier
    UnderWide,   // under a wide tengwa
    UnderNarrow, // under a narrow tengwa
    CurlAfter,   // the s-curl after the bow of most tengwar
    CurlLambe,   // the s-curl under lambe
    CurlStem,    // the s-curl at the foot of the stem of calma, anga and their kin
    PassThrough, // no Tengwar sign: the Windows-1252 character itself
};

// One row: a font code, its text (U+E0xx code points, a mark after the sign it sits on) and
// where a font in the program's encoding draws it.
struct TengwarSign {
    unsigned char code;
    std::u32string_view text;
    Placement placement;
};

// Every code the engine can write, grouped by kind (tengwar and carriers, each vowel sign with
// its variants, the other marks, numerals, punctuation, signs passed through unchanged), plus
// the About box's sample glyph. A code appears once.
std::span<const TengwarSign> TengwarSigns();

// The row of `code`, or nullptr when the code has none.
const TengwarSign* FindTengwarSign(unsigned char code);

// Font codes (the engine's output, or a piece of it) as UTF-8 text: each code with a row as
// its text, a space as a space, each line break (0x0D) as LF, any other code as its
// Windows-1252 character. Codes map one by one, so pieces of a text can be converted apart.
std::string TengwarToUnicodeUtf8(std::string_view codes);

} // namespace veldrask
