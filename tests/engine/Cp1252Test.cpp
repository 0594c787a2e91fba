#include "engine/Cp1252.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace veldrask {
namespace {

using namespace std::string_literals;

struct SpecialByte {
    unsigned char byte;
    char32_t character;
};

// 0x80 to 0x9F: the 27 characters of the code page and the 5 undefined bytes.
const SpecialByte SpecialBytes[] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
    {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
    {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
    {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
    {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9E, 0x017E}, {0x9F, 0x0178},
};

void PrintTo(const SpecialByte& special, std::ostream* os) {
    *os << std::hex << "0x" << int(special.byte) << " U+" << std::uint32_t(special.character);
}

class SpecialByteTest : public testing::TestWithParam<SpecialByte> {};

TEST_P(SpecialByteTest, MapsBothWays) {
    const auto [byte, character] = GetParam();
    EXPECT_EQ(Cp1252ToUnicode(byte), character);
    EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(character)), byte);
}

INSTANTIATE_TEST_SUITE_P(HighControlRange, SpecialByteTest, testing::ValuesIn(SpecialBytes));

TEST(Cp1252Test, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252Test, Cp1252ToUtf8WritesTheUndefinedBytesAsC1Controls) {
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(Cp1252ToUtf8("\x80\xE9\x9F"), "\xE2\x82\xAC\xC3\xA9\xC5\xB8");
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class IsValidUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, JudgesWellFormedness) {
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

const Utf8Case Utf8Cases[] = {
    {"Empty", "", true},
    {"Ascii", "Elen sila", true},
    {"TwoByte", "s\xC3\xADla", true},
    {"ThreeByte", "\xE2\x98\xBA", true},
    {"FourByte", "\xF0\x9F\x98\x80", true},
    {"HighestCharacter", "\xF4\x8F\xBF\xBF", true},
    {"Nul", "a\0b"s, true},
    {"Cp1252Accent", "s\xEDla", false},
    {"LoneContinuation", "\x80", false},
    {"TruncatedAtEnd", "a\xE2\x98", false},
    {"OverlongTwoByte", "\xC0\xAF", false},
    {"OverlongThreeByte", "\xE0\x80\xAF", false},
    {"OverlongFourByte", "\xF0\x80\x80\xAF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"AboveUnicode", "\xF4\x90\x80\x80", false},
    {"InvalidLead", "\xF5\x80\x80\x80", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, IsValidUtf8Test, testing::ValuesIn(Utf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTextTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, GivesTheEngineBytes) {
    EXPECT_EQ(DecodeText(GetParam().bytes, GetParam().encoding), GetParam().expected);
}

constexpr auto Auto = TextEncoding::Auto;
constexpr auto Cp1252 = TextEncoding::Cp1252;
constexpr auto Utf8 = TextEncoding::Utf8;

const DecodeCase DecodeCases[] = {
    {"Empty", "", Auto, ""},
    {"AutoReadsUtf8", "s\xC3\xADla \xE2\x82\xAC", Auto, "s\xEDla \x80"},
    {"AutoFallsBackToCp1252", "s\xEDla \x80", Auto, "s\xEDla \x80"},
    {"AutoDropsByteOrderMark", "\xEF\xBB\xBFtas", Auto, "tas"},
    {"Utf8DropsByteOrderMark", "\xEF\xBB\xBFtas", Utf8, "tas"},
    {"ByteOrderMarkOnlyAtStart", "a\xEF\xBB\xBF", Utf8, "a\x81"},
    {"Cp1252KeepsByteOrderMarkBytes", "\xEF\xBB\xBFtas", Cp1252, "\xEF\xBB\xBFtas"},
    {"Cp1252KeepsUtf8Bytes", "\xC3\xAD", Cp1252, "\xC3\xAD"},
    {"UnknownCharacterBetweenLetters",
     "a\xE2\x98\xBA"
     "b",
     Auto,
     "a\x81"
     "b"},
    {"AstralCharacterIsOneUnknown",
     "a\xF0\x9F\x98\x80"
     "b",
     Auto,
     "a\x81"
     "b"},
    {"C1ControlOutsideCp1252", "\xC2\x80", Auto, "\x81"},
    {"UndefinedBytesAsC1Controls", "\xC2\x8D\xC2\x9D", Auto, "\x8D\x9D"},
    {"Utf8InvalidByteIsUnknown",
     "a\xFF"
     "b",
     Utf8,
     "a\x81"
     "b"},
    {"Utf8TruncatedSequenceIsOneUnknown",
     "a\xE2\x98"
     "b",
     Utf8,
     "a\x81"
     "b"},
    {"NulBytesKept", "a\0b"s, Auto, "a\0b"s},
    {"LoneLineFeed", "a\nb\n", Auto, "a\r\nb\r\n"},
    {"LineFeedsInARow", "\n\n", Cp1252, "\r\n\r\n"},
    {"CarriageReturnLineFeedStays", "a\r\nb", Auto, "a\r\nb"},
    {"LoneCarriageReturnStays", "a\rb\r\r\n", Auto, "a\rb\r\r\n"},
    {"LineFeedInCp1252Text", "s\xEDla\n", Auto, "s\xEDla\r\n"},
    {"LineFeedAfterByteOrderMark", "\xEF\xBB\xBF\n", Auto, "\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecodeTextTest, testing::ValuesIn(DecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace veldrask
