// Reset points: a text cut at any of them transcribes, piece after piece, to the codes of the
// whole text, for random texts made of every rule's input and random settings.
#include "engine/ResetPoints.h"

#include "engine/Engine.h"
#include "engine/SharedRules.h"
#include "tests/engine/RandomTexts.h"
#include "tests/engine/TestSettings.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace veldrask {
namespace {

struct LastCase {
    const char* name;
    std::string text;
    std::size_t last;
    std::function<void(Settings&)> tweak = [](Settings&) {};
};

void PrintTo(const LastCase& c, std::ostream* os) {
    *os << c.name;
}

class LastResetPointOf : public testing::TestWithParam<LastCase> {};

TEST_P(LastResetPointOf, Text) {
    Settings settings = test::DefaultSettings();
    GetParam().tweak(settings);
    EXPECT_EQ(LastResetPoint(GetParam().text, settings), GetParam().last);
}

void OfTheSign(Settings& s) {
    s.OfTheSign = -1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastResetPointOf,
    testing::Values(
        LastCase{"NoneInAWord", "elen", 0}, LastCase{"AfterTheLastSpace", "elen sila", 5},
        LastCase{"AfterASpaceAtTheEnd", "elen ", 5}, LastCase{"AfterALineBreak", "elen\r\nsila", 6},
        LastCase{"AfterTheLineFeedOfALineBreak", "elen\r\n", 6},
        LastCase{"AfterLineFeedsThatFollowACut", "a\r\n\n\n", 5},
        LastCase{"NotAfterALoneLineFeed", "a\nb", 0},
        LastCase{"AfterALineFeedAtTheStart", "\nb", 1}, LastCase{"NotAfterAHyphen", "a-b", 0},
        LastCase{"OfTheSpaceIsNoCut", "x of the", 2, OfTheSign},
        LastCase{"OfTheSpaceInCapitals", "x OF the", 2, OfTheSign},
        LastCase{"AfterOfWithOfTheOff", "x of the", 5},
        LastCase{"SpaceInAnAdditionalTengwa", "a b\r\nc d", 5, [](Settings& s) { s.ATB2 = "b c"; }},
        LastCase{"CarriageReturnInAFormatMark", "a\r\nb c", 5,
                 [](Settings& s) {
                     s.FormateraR = "\r";
                     s.RLetFormatera = 1;
                 }},
        LastCase{"AMarkThatIsOffTakesNothing", "a\r\nb", 3,
                 [](Settings& s) {
                     s.FormateraR = "\r";
                     s.RLetFormatera = 0;
                 }},
        LastCase{"LineFeedInAnAdditionalTengwa", "a\r\nb", 2, [](Settings& s) { s.ATA1 = "\n"; }},
        LastCase{"EverySeparatorTaken", "a b\r\nc", 0,
                 [](Settings& s) {
                     s.ATA1 = " ";
                     s.ATA2 = "\r";
                 }}),
    [](const testing::TestParamInfo<LastCase>& info) { return info.param.name; });

// The safety of a cut rests on the modes' own rules never taking a separator: no pair or triple
// holds one, no punctuation mark or digit is one, and the single-character rows of a space and a
// carriage return leave the classes of a fresh walk.
TEST(ResetPoints, TheModesRulesLeaveTheSeparatorsAlone) {
    for (const engine::Mode* mode : {&engine::QuenyaRules(), &engine::BeleriandRules()}) {
        for (std::span<const engine::Rule> rows : {mode->tripleRows, mode->pairRows})
            for (const engine::Rule& rule : rows)
                EXPECT_EQ(rule.input.find_first_of(" \r\n"), std::string_view::npos) << rule.input;
        const auto rowTaking = [&](char c) {
            return std::ranges::find_if(mode->singleRows, [c](const engine::Rule& row) {
                return row.input.find(c) != std::string_view::npos;
            });
        };
        for (const char separator : {' ', '\r'}) {
            ASSERT_NE(rowTaking(separator), mode->singleRows.end());
            EXPECT_EQ(rowTaking(separator)->prevClass, engine::WordStart);
            EXPECT_EQ(rowTaking(separator)->hookClass, engine::NoCurl);
            EXPECT_FALSE(engine::IsPunctuation(separator));
        }
        EXPECT_EQ(rowTaking('\n'), mode->singleRows.end());
    }
}

TEST(ResetPoints, CuttingAtAnyOfThemKeepsTheCodes) {
    test::RandomTexts random(20261222, test::RandomTexts::Form::Cp1252);
    std::size_t cuts = 0;
    for (int round = 0; round < 3000; ++round) {
        const Settings settings = random.AnySettings();
        const std::string text = random.Text(40, true);
        const std::string whole = Transcribe(text, settings);
        const ResetPoints points(settings);
        for (std::size_t pos = 1; pos < text.size(); ++pos) {
            if (!points.IsResetPoint(text, pos))
                continue;
            ++cuts;
            ASSERT_EQ(Transcribe(text.substr(0, pos), settings) +
                          Transcribe(text.substr(pos), settings),
                      whole)
                << "round " << round << ", cut at " << pos << " of "
                << testing::PrintToString(text);
        }
        const std::size_t last = points.Last(text);
        ASSERT_TRUE(last == 0 || points.IsResetPoint(text, last));
        for (std::size_t pos = last + 1; pos <= text.size(); ++pos)
            ASSERT_FALSE(points.IsResetPoint(text, pos)) << "round " << round;
    }
    EXPECT_GT(cuts, 3000u);
}

} // namespace
} // namespace veldrask
