#include "engine/Unicode.h"

#include "engine/Cp1252.h"

#include <array>

namespace veldrask {

namespace {

using enum Placement;

// Each row follows from what the transcription rules write the code for (the comment names the
// rule), not from any font's table. The code points are those of the ConScript Unicode
// Registry's Tengwar block (https://www.evertype.com/standards/csur/tengwar.html) as the free
// Unicode Tengwar fonts arrange it (https://freetengwar.sourceforge.net/mapping.html): primary
// tengwar in column order from U+E000, the extended-stem tengwar from U+E018, further letters
// and the carriers from U+E020, marks from U+E040, punctuation from U+E060, numerals 0 to 11
// from U+E070. The glyphs of Debian's fonts-unifont (unifont_csur.otf) follow the same layout.
constexpr TengwarSign Signs[] = {
    // Primary tengwar, in column order.
    {0x31, U"\uE000", Spacing}, // tinco: t
    {0x71, U"\uE001", Spacing}, // parma: p
    {0x61, U"\uE002", Spacing}, // calma: c, k
    {0x7A, U"\uE003", Spacing}, // quesse: qu, kw
    {0x32, U"\uE004", Spacing}, // ando: d, nd
    {0x77, U"\uE005", Spacing}, // umbar: b, mb
    {0x73, U"\uE006", Spacing}, // anga: g
    {0x78, U"\uE007", Spacing}, // ungwe: gw, ngw
    {0x33, U"\uE008", Spacing}, // thúle: th
    {0x65, U"\uE009", Spacing}, // formen: f
    {0x64, U"\uE00A", Spacing}, // harma: kh, ch
    {0x63, U"\uE00B", Spacing}, // hwesta: hw, the first HW tengwa
    {0x34, U"\uE00C", Spacing}, // anto: nt; Beleriand dh
    {0x72, U"\uE00D", Spacing}, // ampa: mp; Beleriand v
    {0x66, U"\uE00E", Spacing}, // anca: nk, nc; Beleriand zh
    {0x76, U"\uE00F", Spacing}, // unque: nqu, ghw; Beleriand gh
    {0x35, U"\uE010", Spacing}, // númen: n; Beleriand nn
    {0x74, U"\uE011", Spacing}, // malta: m; Beleriand mm
    {0x67, U"\uE012", Spacing}, // noldo: ñ
    {0x62, U"\uE013", Spacing}, // nwalme: ng
    {0x36, U"\uE014", Spacing}, // óre: the second R tengwa; Beleriand n
    {0x79, U"\uE015", Spacing}, // vala: v; Beleriand m
    {0x68, U"\uE016", Spacing}, // anna: the y tengwa's bearer; Beleriand o
    {0x6E, U"\uE017", Spacing}, // vilya: Beleriand w
    // The extended-stem tengwar: the additional tengwar ATA1 to ATB4, ph, bh, "of the".
    {0x21, U"\uE018", Spacing}, // extended tinco: ATA1
    {0x51, U"\uE019", Spacing}, // extended parma: ATA2, ph
    {0x41, U"\uE01A", Spacing}, // extended calma: ATA3
    {0x5A, U"\uE01B", Spacing}, // extended quesse: ATA4
    {0x40, U"\uE01C", Spacing}, // extended ando: ATB1
    {0x57, U"\uE01D", Spacing}, // extended umbar: ATB2, bh, the "of the" sign's tengwa
    {0x53, U"\uE01E", Spacing}, // extended anga: ATB3
    {0x58, U"\uE01F", Spacing}, // extended ungwe: ATB4
    // Further tengwar and the carriers.
    {0x37, U"\uE020", Spacing},       // rómen: r, the first R tengwa
    {0x75, U"\uE021", Spacing},       // arda: rd; Beleriand rh
    {0x6A, U"\uE022", Spacing},       // lambe: l
    {0x6D, U"\uE023", Spacing},       // alda: ld; Beleriand lh
    {0x38, U"\uE024", Spacing},       // silme: s
    {0x69, U"\uE025", Spacing},       // silme nuquerna: s before a vowel
    {0x6B, U"\uE026", Spacing},       // esse: the sign for ss
    {0x4B, U"\uE026", Spacing},       // esse: z
    {0x2C, U"\uE027", Spacing},       // esse nuquerna: z and the ss sign before a vowel
    {0x39, U"\uE028", Spacing},       // hyarmen: h, the first H tengwa
    {0x6F, U"\uE029", Spacing},       // hwesta sindarinwa: the second HW tengwa, the HW mark's
    {0x6C, U"\uE02A", Spacing},       // yanta: j; Beleriand e
    {0x2E, U"\uE02B", Spacing},       // úre: w; Beleriand u
    {0x49, U"\uE02B\uE042", Spacing}, // úre with two dots: Beleriand y
    {0x7E, U"\uE02C", Spacing},       // long carrier; also the comma's code
    {0x81, U"\uE02D", Spacing},       // halla: the second H tengwa, the H format mark's
    {0x60, U"\uE02E", Spacing},       // short carrier; Beleriand i
    {0x5D, U"\uE030", Spacing},       // osse: Beleriand a
    // The vowel signs, shape by shape (TehtaGlyphSets): variants [0] to [3] are one mark.
    {0x23, U"\uE040", OverWide}, // three dots: a
    {0x45, U"\uE040", OverLeftBow},
    {0x44, U"\uE040", OverNarrow},
    {0x43, U"\uE040", OverCarrier},
    {0x24, U"\uE046", OverWide}, // acute: e; Beleriand's long mark
    {0x52, U"\uE046", OverLeftBow},
    {0x46, U"\uE046", OverNarrow},
    {0x56, U"\uE046", OverCarrier},
    {0x25, U"\uE044", OverWide}, // dot: i
    {0x54, U"\uE044", OverLeftBow},
    {0x47, U"\uE044", OverNarrow},
    {0x42, U"\uE044", OverCarrier},
    {0x5E, U"\uE04A", OverWide}, // right curl: o
    {0x59, U"\uE04A", OverLeftBow},
    {0x48, U"\uE04A", OverNarrow},
    {0x4E, U"\uE04A", OverCarrier},
    {0x55, U"\uE04C", OverWide}, // left curl: u; one code serves variants [0] and [1]
    {0x4A, U"\uE04C", OverNarrow},
    {0x4D, U"\uE04C", OverCarrier},
    {0xD4, U"\uE042", OverWide}, // two dots: y; Beleriand's i of a diphthong
    {0xD5, U"\uE042", OverLeftBow},
    {0xD6, U"\uE042", OverNarrow},
    {0xD7, U"\uE042", OverCarrier},
    {0xD8, U"\uE055", OverWide}, // shape 6: the circumflex-like stroke of a hasty a
    {0xD9, U"\uE055", OverLeftBow},
    {0xDA, U"\uE055", OverNarrow},
    {0xDB, U"\uE055", OverCarrier},
    {0xE8, U"\uE053", OverWide}, // shape 7: the breve
    {0xE9, U"\uE053", OverLeftBow},
    {0xEA, U"\uE053", OverNarrow},
    {0xEB, U"\uE053", OverCarrier},
    // The other marks: two dots below (a following y), nasal and doubling signs of both sign
    // styles (NasalSigns, DoublingSigns), the s-curls by HookClass.
    {0xCC, U"\uE043", UnderWide}, // two dots below: dy, ny, ly, nty
    {0xCD, U"\uE043", UnderNarrow},
    {0x50, U"\uE050", OverWide}, // bar above: NasalSigns[0], style 0
    {0x70, U"\uE050", OverNarrow},
    {0x7B, U"\uE052", OverWide}, // tilde above: NasalSigns[0], style 1
    {0x5B, U"\uE052", OverNarrow},
    {0x3F, U"\uE051", UnderWide}, // bar below: DoublingSigns[0] to [3], style 0
    {0x2F, U"\uE051", UnderNarrow},
    {0x3A, U"\uE051", UnderWide},
    {0x3B, U"\uE051", UnderNarrow},
    {0xED, U"\uE051", UnderWide}, // the same, style 1
    {0xEF, U"\uE051", UnderNarrow},
    {0x22, U"\uE051", UnderWide},
    {0x27, U"\uE051", UnderNarrow},
    {0x2B, U"\uE059", CurlAfter}, // s-curl: HookClass 1, 2 and 3
    {0x5F, U"\uE059", CurlLambe},
    {0x7C, U"\uE059", CurlStem},
    // Numerals 0 to 11; a 2 after a numeral takes the code 0x98 and is the same digit.
    {0x8C, U"\uE070", Spacing},
    {0x8D, U"\uE071", Spacing},
    {0x8E, U"\uE072", Spacing},
    {0x98, U"\uE072", Spacing},
    {0x8F, U"\uE073", Spacing},
    {0x90, U"\uE074", Spacing},
    {0x91, U"\uE075", Spacing},
    {0x92, U"\uE076", Spacing},
    {0x93, U"\uE077", Spacing},
    {0x94, U"\uE078", Spacing},
    {0x95, U"\uE079", Spacing},
    {0x96, U"\uE07A", Spacing},
    {0x97, U"\uE07B", Spacing},
    // Punctuation (MatchPunctuation) and the hyphen, a word separator.
    {0x3D, U"\uE060", Spacing},       // one dot: full stop
    {0x2D, U"\uE061", Spacing},       // two dots: colon
    {0xFB, U"\uE065", Spacing},       // exclamation mark
    {0xFA, U"\uE066", Spacing},       // question mark
    {0x5C, U"\uE068", Spacing},       // tilde: hyphen
    {0xFC, U"\uE068\uE068", Spacing}, // a long tilde: dash
    // Signs the punctuation step writes as they came.
    {0x85, U"\u2026", PassThrough},
    {0x8B, U"\u2039", PassThrough},
    {0x9B, U"\u203A", PassThrough},
    {0xA4, U"\u00A4", PassThrough},
    {0xA6, U"\u00A6", PassThrough},
    {0xA7, U"\u00A7", PassThrough},
    {0xAB, U"\u00AB", PassThrough},
    {0xB6, U"\u00B6", PassThrough},
    {0xB7, U"\u00B7", PassThrough},
    {0xBB, U"\u00BB", PassThrough},
    // The About box's large sample glyph; the engine never writes it.
    {0x80, U"\uE000", Spacing},
};

constexpr std::array<const TengwarSign*, 256> SignOfCode = [] {
    std::array<const TengwarSign*, 256> table{};
    for (const TengwarSign& sign : Signs)
        table[sign.code] = &sign;
    return table;
}();

} // namespace

std::span<const TengwarSign> TengwarSigns() {
    return Signs;
}

const TengwarSign* FindTengwarSign(unsigned char code) {
    return SignOfCode[code];
}

std::string TengwarToUnicodeUtf8(std::string_view codes) {
    std::string utf8;
    utf8.reserve(codes.size() * 3);
    for (char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        if (code == '\r') {
            utf8.push_back('\n');
        } else if (const TengwarSign* sign = SignOfCode[code]) {
            for (char32_t character : sign->text)
                AppendUtf8(utf8, character);
        } else {
            AppendUtf8(utf8, Cp1252ToUnicode(code));
        }
    }
    return utf8;
}

} // namespace veldrask
