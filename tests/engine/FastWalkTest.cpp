// The fast walk, which the engine runs, against the plain walk on random texts and settings.
#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "engine/PlainWalk.h"
#include "engine/SharedRules.h"
#include "tests/engine/TestSettings.h"
#include "tests/fuzz/FuzzChecks.h"

#include <cctype>
#include <gtest/gtest.h>
#include <random>

namespace veldrask {
namespace {

std::string RandomText(std::mt19937& random, size_t maxLength) {
    static constexpr std::string_view Common = "aeiouy thsnrlcdkgmpqxzwhb-.,?!12\r\n[]";
    std::string text(std::uniform_int_distribution<size_t>(0, maxLength)(random), ' ');
    for (char& c : text)
        c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                              : Common[random() % Common.size()];
    return text;
}

Settings RandomSettings(std::mt19937& random) {
    Settings s = test::DefaultSettings();
    auto flag = [&] { return static_cast<int16_t>(static_cast<int>(random() % 5) - 2); };
    for (int16_t* field :
         {&s.QuenyaMode, &s.Talstreck, &s.YTengwa, &s.OfTheSign, &s.HTengwa, &s.HWTengwa,
          &s.RTengwa, &s.HLetFormatera, &s.HWLetFormatera, &s.RLetFormatera, &s.SKrok, &s.DubbZ})
        *field = flag();
    for (std::string* text : {&s.ATA1, &s.ATA2, &s.ATA3, &s.ATA4, &s.ATB1, &s.ATB2, &s.ATB3,
                              &s.ATB4, &s.FormateraH, &s.FormateraHW, &s.FormateraR})
        *text = RandomText(random, 4);
    s.DoublingSigns = {};
    s.NasalSigns = {};
    SetSignStyle(s, static_cast<int>(random() % 3));
    for (Vowel v : {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Y}) {
        TehtaOf(s, v) = {};
        SetTehtaShape(s, v, static_cast<int>(random() % 10) - 1);
    }
    return s;
}

// The engine, and the fast walk in streams, write what the plain walk writes.
testing::AssertionResult AgreeWithThePlainWalk(std::string_view text, const Settings& s) {
    const std::string plain = engine::PlainTranscription(text, s);
    if (Transcribe(text, s) != plain)
        return testing::AssertionFailure() << "the engine differs";
    if (fuzz::StreamedTranscription(text, s) != plain)
        return testing::AssertionFailure() << "the streams differ";
    return testing::AssertionSuccess();
}

// Whatever the text and the settings, no ampersand code is written; the sanitizer build
// checks that no run reads outside the text.
TEST(FastWalk, RandomTextsAndSettingsNeverWriteAnAmpersand) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 3000; ++round) {
        const Settings s = RandomSettings(random);
        const std::string text = RandomText(random, 64);
        const std::string out = Transcribe(text, s);
        ASSERT_EQ(out.find('\x26'), std::string::npos) << "round " << round;
    }
}

// The fast walk's tokens, ready entries and streams change no output: it agrees with the plain
// walk, on short texts (where the end of the text matters) and long ones.
TEST(FastWalk, AgreesWithThePlainWalk) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 3000; ++round) {
        const Settings s = RandomSettings(random);
        const std::string text = RandomText(random, round % 10 == 0 ? 2000 : 40);
        ASSERT_TRUE(AgreeWithThePlainWalk(text, s)) << "round " << round;
    }
}

// Where a step has already acted in an iteration, the characters after it are read from the
// next step on: the same characters after a single-character additional tengwa, punctuation, a
// numeral (ten and eleven too), a pair and at a word start, where rules of every step could
// take them; and single letters as additional tengwar one after the other, before format marks
// and rows that read the character after them.
TEST(FastWalk, AgreesWithThePlainWalkWhereAnIterationGoesOnAtALaterStep) {
    Settings s = test::DefaultSettings();
    s.ATA1 = "ing", s.ATA2 = "in", s.ATA3 = "x", s.ATB1 = "n", s.ATB2 = "e", s.ATB3 = "a";
    s.OfTheSign = engine::OfTheSignOn;
    s.HLetFormatera = s.RLetFormatera = 1;
    for (int16_t mode : {0, 1}) {
        s.QuenyaMode = mode;
        for (std::string_view text : {"xing .ing 1ing thing ing", "xin .in 1in thin in",
                                      "xof the .of the 1of the thof the of the of thy",
                                      "neath eaten near anne aerie ehs ears nth xs en. a1 ax",
                                      "10.11, 11th 10. 2nd (th .the 3: 7-8 1st 10h 4r 5s"})
            EXPECT_TRUE(AgreeWithThePlainWalk(text, s)) << text;
    }
}

// The pieces texts are made of where every kind of rule must match: the inputs of every row of
// both modes, "of the", dashes, numerals, punctuation, line ends and characters no rule knows.
std::vector<std::string> RulePieces() {
    std::vector<std::string> pieces = {std::string(engine::OfThe().input),
                                       "--",
                                       "---",
                                       "10",
                                       "11",
                                       "2",
                                       "...",
                                       "?!",
                                       "\r\n",
                                       "'",
                                       "\x81"};
    for (const engine::Mode* mode : {&engine::QuenyaRules(), &engine::BeleriandRules()}) {
        for (auto rows : {mode->tripleRows, mode->pairRows})
            for (const engine::Rule& rule : rows)
                pieces.emplace_back(rule.input);
        for (const engine::Rule& rule : mode->singleRows)
            for (char letter : Utf8ToCp1252(rule.input))
                pieces.emplace_back(1, letter);
    }
    return pieces;
}

// A piece as it stands, or with its first letter a capital.
std::string RandomPiece(std::mt19937& random, const std::vector<std::string>& pieces) {
    std::string piece = pieces[random() % pieces.size()];
    if (random() % 4 == 0)
        piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
    return piece;
}

// Texts of rule inputs, with the user's sequences taken from them too, so that additional
// tengwar, format marks, "of the" and dashes meet the mode's rows; every text is cut at every
// point, so that the end of the text, and the ends of the streams, fall inside every kind of
// rule.
TEST(FastWalk, AgreesWithThePlainWalkWhereverTheTextEnds) {
    const std::vector<std::string> pieces = RulePieces();
    std::mt19937 random(20261224);
    for (int round = 0; round < 400; ++round) {
        Settings s = RandomSettings(random);
        s.QuenyaMode = static_cast<int16_t>(round % 2);
        for (std::string* sequence : {&s.ATA1, &s.ATA2, &s.ATA3, &s.ATA4, &s.ATB1, &s.ATB2, &s.ATB3,
                                      &s.ATB4, &s.FormateraH, &s.FormateraHW, &s.FormateraR})
            if (random() % 3 != 0)
                *sequence = RandomPiece(random, pieces).substr(0, 1 + random() % 3);
        std::string text;
        while (text.size() < 24)
            text += RandomPiece(random, pieces);
        for (size_t end = 0; end <= text.size(); ++end) {
            const std::string_view cut(text.data(), end);
            ASSERT_TRUE(AgreeWithThePlainWalk(cut, s))
                << "round " << round << ", text \"" << cut << '"';
        }
    }
}

} // namespace
} // namespace veldrask
