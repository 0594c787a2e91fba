#include "engine/Unicode.h"

#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "settings/Settings.h"
#include "tests/fuzz/FuzzChecks.h"

#include <gtest/gtest.h>
#include <string>

namespace veldrask {
namespace {

std::u32string TextOf(unsigned char code) {
    const TengwarSign* sign = FindTengwarSign(code);
    return sign ? std::u32string(sign->text) : U"(no row)";
}

std::string Utf8(std::u32string_view text) {
    std::string utf8;
    for (char32_t c : text)
        AppendUtf8(utf8, c);
    return utf8;
}

// Nothing the engine can write goes without a row, so no sign is dropped or passed on as a
// Latin letter by accident.
TEST(TengwarSigns, EveryCodeTheEngineWritesHasARow) {
    const auto& writable = fuzz::WritableCodes().writable;
    for (int code = 0; code < 256; ++code) {
        if (!writable.test(code) || code == '\r' || code == ' ')
            continue;
        EXPECT_NE(FindTengwarSign(static_cast<unsigned char>(code)), nullptr)
            << "code 0x" << std::hex << code;
    }
}

TEST(TengwarSigns, EachCodeHasOneRowAndTengwarStayInTheBlock) {
    std::array<int, 256> rows{};
    for (const TengwarSign& sign : TengwarSigns()) {
        ++rows[sign.code];
        ASSERT_FALSE(sign.text.empty()) << "code 0x" << std::hex << int(sign.code);
        if (sign.placement == Placement::PassThrough) {
            EXPECT_EQ(sign.text, std::u32string(1, Cp1252ToUnicode(sign.code)));
            continue;
        }
        for (char32_t c : sign.text)
            EXPECT_TRUE(c >= 0xE000 && c <= 0xE07F) << "code 0x" << std::hex << int(sign.code);
        // A mark sits on the sign before it; a sign of its own width starts with a tengwa.
        const bool mark = sign.text[0] >= 0xE040 && sign.text[0] < 0xE060;
        EXPECT_EQ(mark, sign.placement != Placement::Spacing)
            << "code 0x" << std::hex << int(sign.code);
    }
    for (int code = 0; code < 256; ++code)
        EXPECT_LE(rows[code], 1) << "code 0x" << std::hex << code;
}

// Every variant of a vowel sign is the one mark of its shape.
TEST(TengwarSigns, EachTehtaShapeIsOneMark) {
    constexpr char32_t Marks[] = {
        0xE040, // three dots: a
        0xE046, // acute: e
        0xE044, // dot: i
        0xE04A, // right curl: o
        0xE04C, // left curl: u
        0xE042, // two dots: y
        0xE055, // the hasty a's stroke
        0xE053, // breve
    };
    for (size_t shape = 0; shape < TehtaGlyphSets.size(); ++shape)
        for (const std::string& variant : TehtaGlyphSets[shape])
            EXPECT_EQ(TextOf(static_cast<unsigned char>(variant[0])),
                      std::u32string(1, Marks[shape]))
                << "shape " << shape << ", code " << variant;
}

// Both sign styles' doubling signs are the bar below and their nasal signs a mark above.
TEST(TengwarSigns, SignStylesKeepTheirMeaning) {
    for (int style : {0, 1}) {
        Settings settings;
        SetSignStyle(settings, style);
        for (const std::string& sign : settings.DoublingSigns)
            EXPECT_EQ(TextOf(static_cast<unsigned char>(sign[0])), U"\uE051") << sign;
        for (const std::string& sign : settings.NasalSigns)
            EXPECT_EQ(TextOf(static_cast<unsigned char>(sign[0])),
                      style == 0 ? U"\uE050" : U"\uE052")
                << sign;
    }
}

struct SignCase {
    const char* name;
    std::string codes;
    std::u32string text;
};

class SignRows : public testing::TestWithParam<SignCase> {};

TEST_P(SignRows, BecomeTheirText) {
    EXPECT_EQ(TengwarToUnicodeUtf8(GetParam().codes), Utf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SignRows,
    testing::Values(
        // Tengwar in column order, the extended-stem tengwar, the further letters.
        SignCase{"PrimaryTengwar", "1qaz2wsx3edc4rfv5tgb6yhn",
                 U"\uE000\uE001\uE002\uE003\uE004\uE005\uE006\uE007\uE008\uE009\uE00A\uE00B"
                 U"\uE00C\uE00D\uE00E\uE00F\uE010\uE011\uE012\uE013\uE014\uE015\uE016\uE017"},
        SignCase{"ExtendedTengwar", "!QAZ@WSX",
                 U"\uE018\uE019\uE01A\uE01B\uE01C\uE01D\uE01E\uE01F"},
        SignCase{"FurtherTengwar", "7uj m8ik,9ol.",
                 U"\uE020\uE021\uE022 \uE023\uE024\uE025\uE026\uE027\uE028\uE029\uE02A\uE02B"},
        SignCase{"FormatMarksSigns", "\x81o6", U"\uE02D\uE029\uE014"},
        SignCase{"Carriers", "`~", U"\uE02E\uE02C"},
        SignCase{"BeleriandVowels", "]l`h.I", U"\uE030\uE02A\uE02E\uE016\uE02B\uE02B\uE042"},
        // Marks follow the sign they sit on, as the engine writes them.
        SignCase{"TehtaOnCarrier", "`C", U"\uE02E\uE040"},
        SignCase{"TwoDotsBelow",
                 "1\xCD"
                 "2\xCC",
                 U"\uE000\uE043\uE004\uE043"},
        SignCase{"SCurls", "1+j_a|", U"\uE000\uE059\uE022\uE059\uE002\uE059"},
        SignCase{"OfTheSign", "W:", U"\uE01D\uE051"},
        // Numerals 0 to 11; the second form of 2 is the same digit.
        SignCase{"Numerals", "\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98",
                 U"\uE070\uE071\uE072\uE073\uE074\uE075\uE076\uE077\uE078\uE079\uE07A\uE07B"
                 U"\uE072"},
        SignCase{"Punctuation", "=-\xFB\xFA\\\xFC", U"\uE060\uE061\uE065\uE066\uE068\uE068\uE068"},
        // Signs without a Tengwar meaning keep their Windows-1252 character.
        SignCase{"PassThrough", "\x85\x8B\x9B\xA4\xA6\xA7\xAB\xB6\xB7\xBB",
                 U"\u2026\u2039\u203A\u00A4\u00A6\u00A7\u00AB\u00B6\u00B7\u00BB"},
        SignCase{"NoRowKeepsItsCharacter", "\xC0\x80", U"\u00C0\uE000"},
        SignCase{"SpacesAndLineBreaks", "1 1\r1", U"\uE000 \uE000\n\uE000"}),
    [](const testing::TestParamInfo<SignCase>& info) { return info.param.name; });

// A whole transcription: "tas" with the s-curl, a long vowel on its carrier, a numeral.
TEST(TengwarToUnicode, TranscriptionReadsInTheBlock) {
    Settings settings;
    SetSignStyle(settings, 0);
    for (Vowel v : {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Y})
        SetTehtaShape(settings, v, DefaultTehtaShape(v));
    settings.QuenyaMode = 1;
    settings.SKrok = 1;
    settings.HTengwa = settings.HWTengwa = settings.RTengwa = 1;
    EXPECT_EQ(TengwarToUnicodeUtf8(Transcribe("tas \xE1\r\n2", settings)),
              Utf8(U"\uE000\uE040\uE059 \uE02C\uE040\n\uE072"));
}

} // namespace
} // namespace veldrask
