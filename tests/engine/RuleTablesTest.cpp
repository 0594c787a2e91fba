#include "engine/Engine.h"
#include "engine/Walk.h"
#include "tests/engine/LiteralWalk.h"
#include "tests/engine/TestSettings.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace veldrask {
namespace {

using test::Letters;

// A row whose input an earlier row of the same table already takes can never match.
TEST(RuleTables, NoRowIsShadowedByAnEarlierOne) {
    for (const engine::Mode* mode : {&engine::QuenyaRules(), &engine::BeleriandRules()}) {
        for (auto rows : {mode->tripleRows, mode->pairRows}) {
            std::set<std::string_view> seen;
            for (const engine::Rule& rule : rows)
                EXPECT_TRUE(seen.insert(rule.input).second) << rule.input;
        }
        std::set<unsigned char> seen;
        for (const engine::Rule& rule : mode->singleRows)
            for (unsigned char c : Letters(rule.input))
                EXPECT_TRUE(seen.insert(c).second) << rule.input;
    }
}

TEST(RuleTables, InputsAreLowerCaseAndOfTheirStepsLength) {
    for (const engine::Mode* mode : {&engine::QuenyaRules(), &engine::BeleriandRules()}) {
        for (const engine::Rule& rule : mode->tripleRows)
            EXPECT_EQ(rule.input.size(), 3u) << rule.input;
        for (const engine::Rule& rule : mode->pairRows)
            EXPECT_EQ(rule.input.size(), 2u) << rule.input;
        for (auto rows : {mode->tripleRows, mode->pairRows, mode->singleRows})
            for (const engine::Rule& rule : rows)
                for (unsigned char c : Letters(rule.input))
                    EXPECT_EQ(engine::LowerCase[c], c) << rule.input;
    }
}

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

// Whatever the text and the settings, no ampersand code is written; the sanitizer build
// checks that no run reads outside the text.
TEST(RuleTables, RandomTextsAndSettingsNeverWriteAnAmpersand) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 3000; ++round) {
        const Settings s = RandomSettings(random);
        const std::string text = RandomText(random, 64);
        const std::string out = Transcribe(text, s);
        ASSERT_EQ(out.find('\x26'), std::string::npos) << "round " << round;
    }
}

// The engine's indexes, filters and ready tables change no output: it agrees with the walk as
// the design describes it, on short texts (where the end of the text matters) and long ones.
TEST(RuleTables, EngineAgreesWithTheLiteralWalk) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 3000; ++round) {
        const Settings s = RandomSettings(random);
        const std::string text = RandomText(random, round % 10 == 0 ? 2000 : 40);
        ASSERT_EQ(Transcribe(text, s), test::LiteralWalk(text, s).Run()) << "round " << round;
    }
}

} // namespace
} // namespace veldrask
