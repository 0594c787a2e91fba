#include "engine/Cp1252.h"
#include "engine/Walk.h"

#include <gtest/gtest.h>
#include <set>

namespace veldrask {
namespace {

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
            for (unsigned char c : Utf8ToCp1252(rule.input))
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
                for (unsigned char c : Utf8ToCp1252(rule.input))
                    EXPECT_EQ(engine::LowerCase[c], c) << rule.input;
    }
}

} // namespace
} // namespace veldrask
