#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace veldrask {
namespace {

TEST(GlyphTables, ShapeIsFoundByEntryZero) {
    Settings s;
    for (int shape = 0; shape < 8; ++shape) {
        SetTehtaShape(s, Vowel::U, shape);
        EXPECT_EQ(TehtaShapeOf(s.TehtaU), shape);
    }
    SetTehtaShape(s, Vowel::U, 8);
    EXPECT_EQ(TehtaShapeOf(s.TehtaU), 7) << "an unknown shape changes nothing";
    EXPECT_EQ(TehtaShapeOf(Settings{}.TehtaA), -1);
}

TEST(GlyphTables, SignStyleFillsBothArrays) {
    Settings s;
    SetSignStyle(s, 1);
    EXPECT_EQ(s.DubbleringsTecken, 1);
    EXPECT_EQ(s.DoublingSigns[1], "\xEF");
    EXPECT_EQ(s.NasalSigns[0], "{");
    SetSignStyle(s, 2);
    EXPECT_EQ(s.DubbleringsTecken, 1) << "an unknown style changes nothing";
}

} // namespace
} // namespace veldrask
