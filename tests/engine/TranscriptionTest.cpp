#include "engine/Engine.h"
#include "tests/engine/TestSettings.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>

namespace veldrask {
namespace {

enum Mode { Quenya, Beleriand };
using Tweak = void (*)(Settings&);

struct Case {
    const char* name;
    Mode mode;
    const char* input;    // code page 1252
    const char* expected; // hexadecimal codes; blanks are for reading only
    Tweak tweak = nullptr;
};

std::string Hex(std::string_view bytes) {
    std::ostringstream out;
    for (unsigned char c : bytes)
        out << std::hex << std::setw(2) << std::setfill('0') << int(c);
    return out.str();
}

std::string WithoutBlanks(std::string hex) {
    std::erase(hex, ' ');
    return hex;
}

std::string TranscribeToHex(Mode mode, std::string_view input, Tweak tweak) {
    Settings s = test::DefaultSettings();
    s.QuenyaMode = mode == Quenya ? 1 : 0;
    if (tweak)
        tweak(s);
    return Hex(Transcribe(input, s));
}

class Transcription : public testing::TestWithParam<Case> {};

TEST_P(Transcription, WritesTheCodes) {
    const Case& c = GetParam();
    EXPECT_EQ(TranscribeToHex(c.mode, c.input, c.tweak), WithoutBlanks(c.expected))
        << "input: " << c.input;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The walk, the word separators and the user-defined rules, in both modes.
const Case DriverCases[] = {
    {"Empty", Quenya, "", ""},
    {"OnlyUnknownCharacters", Beleriand, "\n\t'\"();/", ""},
    {"CrLfIsOneLineBreak", Quenya, "\r\n", "0d"},
    {"SeparatorsInBothModes", Beleriand, "- \r", "5c200d"},
    {"CapitalsFoldLikeSmallLetters", Beleriand, "TAT", "315d31"},
    {"AccentedCapitalsFold", Beleriand, "\xC1\xD8", "5d466c"},
    {"SingleAdditionalThenSinglesOnly", Quenya, "xth", "213139", [](Settings& s) { s.ATA1 = "x"; }},
    {"ThreeLetterAdditionalWinsOverTwo", Quenya, "abc", "40",
     [](Settings& s) { s.ATA2 = "ab", s.ATB1 = "abc"; }},
    {"AdditionalBeatsModeRow", Beleriand, "th", "5a", [](Settings& s) { s.ATA4 = "th"; }},
    {"AdditionalWithCapitalNeverMatches", Quenya, "Th", "33", [](Settings& s) { s.ATA1 = "Th"; }},
    {"AdditionalLongerThanThreeNeverMatches", Beleriand, "abcd", "5d7761 32",
     [](Settings& s) { s.ATA1 = "abcd"; }},
    {"OfTheInsideWords", Quenya, "proof they", "71 37 59 57 3a d4",
     [](Settings& s) { s.OfTheSign = -1; }},
    {"OfTheOffUnlessMinusOne", Beleriand, "of the", "68 65 20 33 6c",
     [](Settings& s) { s.OfTheSign = 1; }},
    {"RMarkIsCaseSensitive", Quenya, "R r", "36 20 37", [](Settings& s) { s.RLetFormatera = 1; }},
    {"HMarkInQuenya", Quenya, "[h]", "81", [](Settings& s) { s.HLetFormatera = 1; }},
    {"HMarkIgnoredInBeleriand", Beleriand, "[h]", "39", [](Settings& s) { s.HLetFormatera = 1; }},
    {"InactiveMarkNeverMatches", Quenya, "R", "37"},
    {"EmptyMarkNeverMatches", Quenya, "R", "37",
     [](Settings& s) { s.RLetFormatera = 1, s.FormateraR = ""; }},
    {"SAtStartAfterAnyRun", Quenya, "s t",
     "3820"
     "31"},
    {"ShortAdditionalMatchesAtTextEndInLongerStep", Quenya, "a1", "60 43 21",
     [](Settings& s) { s.ATA1 = "1"; }},
    {"DigitAdditionalLosesToNumeralInside", Quenya, "1a", "8d", [](Settings& s) { s.ATA1 = "1"; }},
};

// Numerals and punctuation: no setting but Talstreck acts on them.
const Case NumberAndPunctuationCases[] = {
    {"Year", Quenya, "2012", "8e8c8d98"},
    {"TenAndElevenFirst", Quenya, "110 101 1111 111", "978c20968d2097972097 8d"},
    {"TwoAfterTenAndAfterLetter", Beleriand, "102 210 12 22 a2",
     "969820 8e9620 8d9820 8e9820 5d8e"},
    {"SpaceEndsTheNumeral", Quenya, "1 2", "8d208e"},
    {"MarkAfterDigitIsLost", Quenya, "1.2", "8d98"},
    {"CommaAfterDigitLostSpaceResets", Quenya, "1, 2", "8d208e"},
    {"MarkAfterSpaceAfterDigit", Quenya, "1 .", "8d203d"},
    {"DigitAfterMark", Beleriand, "a.2", "5d3d8e"},
    {"MarksRepeat", Quenya, "?!...", "fafb3d3d3d"},
    {"CommaAndStop", Beleriand, "a, b.", "5d7e20773d"},
    {"DashOff", Quenya, "--", "5c5c"},
    {"DashOn", Quenya, "--", "fc", [](Settings& s) { s.Talstreck = 1; }},
    {"ThreeHyphensOn", Beleriand, "---", "fc5c", [](Settings& s) { s.Talstreck = 1; }},
    {"EnAndEmDash", Quenya, "\x96\x97", "fcfc"},
    {"UnchangedMarks", Beleriand, "\x85\xB6\x9B\xA4\xA6\xA7\xAB\xB7\xBB\x8B",
     "85b69ba4a6a7abb7bb8b"},
    {"PairAfterPunctuationReadLetterByLetter", Quenya, "...th", "3d3d3d3139"},
    {"VowelAfterNumeralIsLost", Quenya, "1a", "8d"},
    {"DashOffEndsPairStepBeforeLetters", Quenya, "--th", "5c5c33"},
};

// Quenya mode: vowels as signs on the tengwa before them or on a carrier.
const Case QuenyaCases[] = {
    {"SCurlKeptThroughVowel", Quenya, "tas", "31 44 2b"},
    {"NoSCurlAfterCarrier", Quenya, "as", "60 43 38"},
    {"SBeforeVowel", Quenya, "sa", "69 44"},
    {"CapitalFollowerIsNoVowel", Quenya, "SA", "38 23"},
    {"CapitalSAtWordEnd", Quenya, "taS.", "31 44 2b 3d"},
    {"NoSCurlWithoutSKrok", Quenya, "tas", "31 44 38", [](Settings& s) { s.SKrok = 0; }},
    {"SBeforeCarriageReturn", Quenya, "ts\r\n", "31 38 0d"},
    {"OExchangesVariants", Quenya, "to ta", "31 59 20 31 44"},
    {"OAfterClassTwo", Quenya, "quo", "7a 48"},
    {"LongVowelTakesLongCarrier", Quenya, "t\xE1", "31 7e 43"},
    {"VowelAfterVowelGetsCarrier", Quenya, "ea", "60 56 60 43"},
    {"DiphthongIsTwoSigns", Quenya, "ai", "60 43 60 42"},
    {"ClustersShareTengwar", Quenya, "nd d mb b kh ch", "32 20 32 20 77 20 77 20 64 20 64"},
    {"TripleWinsOverPair", Quenya, "nty", "34 cc"},
    {"Triples", Quenya, "ghw nqu ngw sty", "76 20 76 20 78 20 33 cd"},
    {"PairThenPairNotTriple", Quenya, "thkhw", "33 64 2e"},
    {"DoubleHAlwaysFirstTengwa", Quenya, "hh h", "39 3b 20 81", [](Settings& s) { s.HTengwa = 2; }},
    {"HWTengwaChoice", Quenya, "hw khw", "6f 20 6f", [](Settings& s) { s.HWTengwa = 2; }},
    {"HWMarkBeatsTriple", Quenya, "chw khw", "6f 20 63", [](Settings& s) { s.HWLetFormatera = 1; }},
    {"RTengwaChoice", Quenya, "r ry rr", "36 20 36 cd 20 36 3b",
     [](Settings& s) { s.RTengwa = 2; }},
    {"RTengwaFirst", Quenya, "r ry rr", "37 20 37 cd 20 37 3a"},
    {"SsAndSharpSBeforeVowel", Quenya,
     "ssa \xDF"
     "a",
     "69 2f 44 20 69 3f 44"},
    {"SsAndSharpSElsewhere", Quenya, "ss \xDF", "38 3b 20 38 2f"},
    {"SsAndSharpSWithDubbZ", Quenya,
     "ssa \xDF"
     "a ss",
     "2c 44 20 2c 44 20 6b", [](Settings& s) { s.DubbZ = 1; }},
    {"SharpSIgnoresYAsVowel", Quenya, "\xDFy", "38 2f d6"},
    {"ZRules", Quenya, "za z zza zz", "2c 44 20 4b 20 2c 3f 44 20 4b 3b"},
    {"XAtWordEndIgnoresSKrok", Quenya, "x", "61 7c", [](Settings& s) { s.SKrok = 0; }},
    {"XBeforeVowel", Quenya, "xa", "61 69 23"},
    {"XBeforeStop", Quenya, "x.", "61 38 3d"},
    {"YAsVowel", Quenya, "py sy", "71 d6 20 69 d6"},
    {"YAsTengwa", Quenya, "py sy ty", "71 68 cd 20 38 68 cd 20 31 cd",
     [](Settings& s) { s.YTengwa = 1; }},
    {"AeAfterClassOne", Quenya, "t\xE6", "31 44 60 56"},
    {"AeAfterClassThree", Quenya, "d\xE6", "32 23 60 52"},
    {"AeOnCarrier", Quenya, "\xE6", "60 43 60 56"},
    {"LongIAfterS", Quenya, "s\xED", "38 7e 42"},
    {"PairRows", Quenya, "ly qu kw ld", "6a cc 20 7a 20 7a 20 6d"},
    {"DoubledConsonants", Quenya, "bb cc ff gg jj ll mm nn pp tt vv",
     "77 3f 20 61 2f 20 65 3b 20 73 3f 20 6c 3b 20 6a 3f 20 74 3a 20 35 3a 20 71 2f 20 31 2f 20 79 "
     "3b"},
    {"SignStyleOne", Quenya, "tt", "31 ef", [](Settings& s) { SetSignStyle(s, 1); }},
    {"EmptySignArraysWriteNothing", Quenya, "tt", "31", [](Settings& s) { s.DoublingSigns = {}; }},
    {"EmptyTehtaWritesOnlyCarrier", Quenya, "ta a", "31 20 60", [](Settings& s) { s.TehtaA = {}; }},
    {"OtherTehtaShape", Quenya, "ta", "31 ea", [](Settings& s) { SetTehtaShape(s, Vowel::A, 7); }},
    {"NumeralThenVowelIsLost", Quenya, "2a", "8e"},
};

// Beleriand mode: every vowel a tengwa of its own.
const Case BeleriandCases[] = {
    {"ElenSila", Beleriand, "Elen s\xEDla", "6c 6a 6c 36 20 38 7e 6a 5d"},
    {"Thranduil", Beleriand, "Thranduil", "33 37 5d 32 50 2e d6 6a"},
    {"Lothlorien", Beleriand, "Lothl\xF3rien", "6a 68 33 6a 68 46 37 60 6c 36"},
    {"SCurlAfterT", Beleriand, "cats ", "61 5d 31 2b 20"},
    {"NoSCurlWithoutSKrok", Beleriand, "cats ", "61 5d 31 38 20", [](Settings& s) { s.SKrok = 0; }},
    {"SsPairNeverCurls", Beleriand, "class", "61 6a 5d 38 38"},
    {"UnchangedHookClassPassesOn", Beleriand, "aths ents ", "5d 33 2b 20 6c 31 70 38 20"},
    {"SBeforeCarriageReturn", Beleriand, "ts\r\n", "31 38 0d"},
    {"SharpS", Beleriand, "\xDF", "38 2f"},
    {"SharpSWithDubbZ", Beleriand, "\xDF", "6b", [](Settings& s) { s.DubbZ = 1; }},
    {"SharpSStyleOne", Beleriand, "\xDF", "38 ef", [](Settings& s) { SetSignStyle(s, 1); }},
    {"NasalSigns", Beleriand, "band ant", "77 5d 32 50 20 5d 31 70"},
    {"EmptyNasalSignsWriteNothing", Beleriand, "nd", "32", [](Settings& s) { s.NasalSigns = {}; }},
    {"XRule", Beleriand, "x x x.", "61 7c 20 61 7c 20 61 38 3d"},
    {"HFirstTengwa", Beleriand, "h", "39"},
    {"HSecondTengwa", Beleriand, "h", "81", [](Settings& s) { s.HTengwa = 2; }},
    {"HwAndRIgnoreTheirSettings", Beleriand, "hw r", "6f 20 37",
     [](Settings& s) { s.HWTengwa = 2, s.RTengwa = 2; }},
    {"PairStepTakesBeforeTriple", Beleriand, "thkhw", "33 63 6e"},
    {"TripleAtWordStart", Beleriand, "khwa", "63 5d"},
    {"PairBeatsOneLetterMark", Beleriand, "Rh R", "75 20 36",
     [](Settings& s) { s.RLetFormatera = 1; }},
    {"LongerMarksNeverMatch", Beleriand, "chw", "64 6e", [](Settings& s) { s.HWLetFormatera = 1; }},
    {"UnknownCharacterKeepsHookClass", Beleriand, "it's ", "60 31 2b 20"},
    {"Diphthongs", Beleriand, "ay oi uy ei", "5d d6 20 68 d6 20 2e d6 20 6c d6"},
    {"LongVowels", Beleriand, "\xE1\xE9\xEE\xF4\xFA\xFD", "5d 46 6c 46 7e 42 68 46 2e 46 49 46"},
    {"Triples", Beleriand, "ghw sty nty", "76 20 33 3b 20 34 2f"},
};

INSTANTIATE_TEST_SUITE_P(Driver, Transcription, testing::ValuesIn(DriverCases), CaseName);
INSTANTIATE_TEST_SUITE_P(NumbersAndPunctuation, Transcription,
                         testing::ValuesIn(NumberAndPunctuationCases), CaseName);

INSTANTIATE_TEST_SUITE_P(Quenya, Transcription, testing::ValuesIn(QuenyaCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Beleriand, Transcription, testing::ValuesIn(BeleriandCases), CaseName);

TEST(GenerateTengwar, ReplacesTheLastResult) {
    Engine engine;
    const Settings s = test::DefaultSettings();
    GenerateTengwar(engine, "tas", s);
    GenerateTengwar(engine, "s", s);
    EXPECT_EQ(engine.SourceText, "s");
    EXPECT_EQ(Hex(engine.TengwarText), "38") << "classes are reset by every run";
}

} // namespace
} // namespace veldrask
