#include "settings/LoadSettings.h"

#include "TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace veldrask {
namespace {

using test::TempDir;
using test::WriteBytes;

const FontNames TypicalFonts = {"Arial", "Tengwar Quenya", "Tengwar Sindarin", "MS Sans Serif"};

struct Loaded {
    Settings settings;
    LoadResult result;
};

Loaded LoadFrom(const std::string& ini, const FontNames& fonts = TypicalFonts) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, ini);
    Loaded loaded;
    const IniReader reader(file);
    loaded.result = LoadSettings(loaded.settings, reader, fonts);
    return loaded;
}

void ExpectDefaults(const Settings& s) {
    EXPECT_NE(s.QuenyaMode, 0);
    EXPECT_EQ(s.DubbleringsTecken, 0);
    EXPECT_EQ(s.DoublingSigns[0], "?");
    EXPECT_EQ(s.NasalSigns[1], "p");
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(TehtaShapeOf(TehtaOf(s, static_cast<Vowel>(v))), v);
    EXPECT_EQ(s.YTengwa, 0);
    EXPECT_NE(s.SKrok, 0);
    EXPECT_EQ(s.DubbZ, 0);
    EXPECT_EQ(s.Talstreck, 0);
    EXPECT_EQ(s.NummerTecken, 0);
    EXPECT_EQ(s.HTengwa, 1);
    EXPECT_EQ(s.HWTengwa, 1);
    EXPECT_EQ(s.RTengwa, 1);
    EXPECT_EQ(s.FormateraH, "[h]");
    EXPECT_EQ(s.FormateraHW, "chw");
    EXPECT_EQ(s.FormateraR, "R");
    EXPECT_EQ(s.HLetFormatera, 0);
    EXPECT_EQ(s.HWLetFormatera, 0);
    EXPECT_EQ(s.RLetFormatera, 0);
    EXPECT_EQ(s.OfTheSign, 0);
    for (const std::string* text :
         {&s.ATA1, &s.ATA2, &s.ATA3, &s.ATA4, &s.ATB1, &s.ATB2, &s.ATB3, &s.ATB4})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(s.TengwarFontSz, 0);
    EXPECT_EQ(s.TextFontSz, 0);
    EXPECT_EQ(s.Automatisk, 0) << "the main window reads it";
}

TEST(LoadSettings, NoFileGivesTheDefaults) {
    TempDir dir;
    const IniReader reader(dir.File("veldrask.ini"));
    Settings s;
    const LoadResult result = LoadSettings(s, reader, TypicalFonts);
    EXPECT_TRUE(reader.Status());
    ExpectDefaults(s);
    EXPECT_EQ(s.TengwarFont, "Tengwar Quenya");
    EXPECT_EQ(s.TextFont, "MS Sans Serif");
    EXPECT_FALSE(result.tengwarPaneSize);
    EXPECT_FALSE(result.textPaneSize);
    EXPECT_TRUE(result.setTengwarPaneFont);
}

TEST(LoadSettings, UnreadableFileGivesTheDefaultsAndItsFailure) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("veldrask.ini"));
    const IniReader reader(dir.File("veldrask.ini"));
    Settings s;
    LoadSettings(s, reader, TypicalFonts);
    EXPECT_FALSE(reader.Status());
    ExpectDefaults(s);
}

struct ValueCase {
    const char* name;
    std::string ini;
    std::function<void(const Settings&)> check;
};

class LoadValue : public testing::TestWithParam<ValueCase> {};

TEST_P(LoadValue, FollowsTheReadRule) {
    GetParam().check(LoadFrom(GetParam().ini).settings);
}

const std::string Long300(300, 'a');

INSTANTIATE_TEST_SUITE_P(
    ReadRules, LoadValue,
    testing::Values(
        ValueCase{"ModTwoIsBeleriand", "[Stil]\nMod=2\n",
                  [](const Settings& s) { EXPECT_EQ(s.QuenyaMode, 0); }},
        ValueCase{"ModEmptyIsQuenya", "[Stil]\nMod=\n",
                  [](const Settings& s) { EXPECT_NE(s.QuenyaMode, 0); }},
        ValueCase{"SignStyleBlankLedOne", "[Stil]\nDubbleringsTecken= 1\n",
                  [](const Settings& s) {
                      EXPECT_EQ(s.DubbleringsTecken, 1);
                      EXPECT_EQ(s.DoublingSigns[0], "\xED");
                      EXPECT_EQ(s.NasalSigns[0], "{");
                  }},
        ValueCase{"SignStyleTwoLeavesBothArraysEmpty", "[Stil]\nDubbleringsTecken=2\n",
                  [](const Settings& s) {
                      EXPECT_EQ(s.DubbleringsTecken, 0);
                      EXPECT_EQ(s.DoublingSigns, (std::array<std::string, 4>{}));
                      EXPECT_EQ(s.NasalSigns, (std::array<std::string, 2>{}));
                  }},
        ValueCase{"TehtaEmptyIsTheDefaultShape", "[Tehtar]\nUTehta=\n",
                  [](const Settings& s) { EXPECT_EQ(TehtaShapeOf(s.TehtaU), 4); }},
        ValueCase{"TehtaNineLeavesTheArrayEmpty", "[Tehtar]\nUTehta=9\n",
                  [](const Settings& s) { EXPECT_EQ(s.TehtaU, TehtaArray{}); }},
        ValueCase{"TehtaShapeSeven", "[Tehtar]\nATehta=7\n",
                  [](const Settings& s) { EXPECT_EQ(s.TehtaA, TehtaGlyphSets[7]); }},
        ValueCase{"TalstreckOnlyOneIsOn", "[Generering]\nTalstreck=-1\n",
                  [](const Settings& s) { EXPECT_EQ(s.Talstreck, 0); }},
        ValueCase{"OfTheSignOneIsOff", "[Additional Tengwar]\nOf the-Sign=1\n",
                  [](const Settings& s) { EXPECT_EQ(s.OfTheSign, 1); }},
        ValueCase{"OfTheSignMinusOneIsOn", "[Additional Tengwar]\nOf the-Sign=-1\n",
                  [](const Settings& s) { EXPECT_EQ(s.OfTheSign, -1); }},
        ValueCase{"OfTheSignFarBelowStaysOff", "[Additional Tengwar]\nOf the-Sign=-65537\n",
                  [](const Settings& s) { EXPECT_EQ(s.OfTheSign, -32768); }},
        ValueCase{"SKrokZeroIsOff", "[S-Tengwa]\nS-Krok=0\n",
                  [](const Settings& s) { EXPECT_EQ(s.SKrok, 0); }},
        ValueCase{"SKrokEmptyIsOn", "[S-Tengwa]\nS-Krok=\n",
                  [](const Settings& s) { EXPECT_EQ(s.SKrok, 1); }},
        ValueCase{"SKrokKeepsItsNumber", "[S-Tengwa]\nS-Krok= 2\n",
                  [](const Settings& s) { EXPECT_EQ(s.SKrok, 2); }},
        ValueCase{"EmptyFormatMarkReadsAsDefault", "[H-Tengwa]\nFormateraH=\n",
                  [](const Settings& s) { EXPECT_EQ(s.FormateraH, "[h]"); }},
        ValueCase{"HTengwaThreeIsZero", "[H-Tengwa]\nH-Tengwa=3\n",
                  [](const Settings& s) { EXPECT_EQ(s.HTengwa, 0); }},
        ValueCase{"LetFormateraPerSection",
                  "[H-Tengwa]\nLetFormatera= 1\n[HW-Tengwa]\nLetFormatera= 0\n"
                  "[R-Tengwa]\nLetFormatera=1\nR-Tengwa= 2\nFormateraR=rh\n",
                  [](const Settings& s) {
                      EXPECT_EQ(s.HLetFormatera, 1);
                      EXPECT_EQ(s.HWLetFormatera, 0);
                      EXPECT_EQ(s.RLetFormatera, 1);
                      EXPECT_EQ(s.RTengwa, 2);
                      EXPECT_EQ(s.FormateraR, "rh");
                  }},
        ValueCase{"YTengwaAndNummerTeckenAreNumbers",
                  "[Tehtar]\nYTengwa=-1\n[Stil]\nNummerTecken=-1\n",
                  [](const Settings& s) {
                      EXPECT_EQ(s.YTengwa, -1);
                      EXPECT_EQ(s.NummerTecken, -1);
                  }},
        ValueCase{"LongValueCut", "[Additional Tengwar]\nATA1=" + Long300 + "\n",
                  [](const Settings& s) { EXPECT_EQ(s.ATA1, Long300.substr(0, 254)); }}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

struct SizeCase {
    const char* ini;
    std::optional<int16_t> tengwarPane;
    const char* sizeBoxText;
    std::optional<int16_t> textPane;
};

class LoadSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(LoadSizes, AppliesOnlyWithinRange) {
    const SizeCase& c = GetParam();
    const Loaded loaded = LoadFrom(c.ini);
    EXPECT_EQ(loaded.result.tengwarPaneSize, c.tengwarPane);
    EXPECT_EQ(loaded.result.sizeBoxText, c.sizeBoxText);
    EXPECT_EQ(loaded.result.textPaneSize, c.textPane);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, LoadSizes,
    testing::Values(SizeCase{"[Fonts]\nTengwarFontSz=4\nTextFontSz=5\n", {}, "", {}},
                    SizeCase{"[Fonts]\nTengwarFontSz=5\nTextFontSz=6\n", 5, " 5", 6},
                    SizeCase{"[Fonts]\nTengwarFontSz= 80\nTextFontSz=80\n", 80, " 80", 80},
                    SizeCase{"[Fonts]\nTengwarFontSz=81\nTextFontSz=81\n", {}, "", {}},
                    SizeCase{"[Fonts]\nTengwarFontSz=12.5\nTextFontSz=x\n", 13, " 13", {}},
                    SizeCase{"[Fonts]\nTengwarFontSz=65541\n", {}, "", {}}));

struct FontCase {
    const char* name;
    FontNames installed;
    const char* ini;
    const char* tengwarFont;
    bool setPaneFont;
    const char* textFont;
};

class LoadFonts : public testing::TestWithParam<FontCase> {};

TEST_P(LoadFonts, ResolvesAndChecksTheNames) {
    const FontCase& c = GetParam();
    const Loaded loaded = LoadFrom(c.ini, c.installed);
    EXPECT_EQ(loaded.settings.TengwarFont, c.tengwarFont);
    EXPECT_EQ(loaded.result.setTengwarPaneFont, c.setPaneFont);
    EXPECT_EQ(loaded.settings.TextFont, c.textFont);
}

INSTANTIATE_TEST_SUITE_P(
    Resolution, LoadFonts,
    testing::Values(
        FontCase{"QuenyaFirst", TypicalFonts, "", "Tengwar Quenya", true, "MS Sans Serif"},
        FontCase{"SindarinWhenNoQuenya",
                 {"Tengwar Sindarin"},
                 "",
                 "Tengwar Sindarin",
                 true,
                 "MS Sans Serif"},
        FontCase{"NoTengwarFont", {"Arial"}, "", "Tengwar Quenya", false, "MS Sans Serif"},
        FontCase{"InstalledNameAccepted", TypicalFonts, "[Fonts]\nTengwarFont=Arial\n", "Arial",
                 true, "MS Sans Serif"},
        FontCase{"OtherCaseAcceptedThenReplaced",
                 {"Tengwar Quenya"},
                 "[Fonts]\nTengwarFont=tengwar quenya\n",
                 "Tengwar Quenya",
                 false,
                 "MS Sans Serif"},
        FontCase{"UninstalledNameReplaced", TypicalFonts, "[Fonts]\nTengwarFont=Elvish\n",
                 "Tengwar Quenya", true, "MS Sans Serif"},
        FontCase{"InstalledInOtherCase",
                 {"tengwar sindarin"},
                 "",
                 "Tengwar Quenya",
                 false,
                 "MS Sans Serif"},
        // The program's own font comes after the two others and before "MS Sans Serif", and
        // the final check falls back to it rather than to a "Tengwar Quenya" that is missing.
        FontCase{"QuenyaBeforeOwnFont",
                 {"Tengwar Veldrask", "Tengwar Quenya"},
                 "",
                 "Tengwar Quenya",
                 true,
                 "MS Sans Serif"},
        FontCase{"SindarinBeforeOwnFont",
                 {"Tengwar Veldrask", "Tengwar Sindarin"},
                 "",
                 "Tengwar Sindarin",
                 true,
                 "MS Sans Serif"},
        FontCase{
            "OwnFontAlone", {"Tengwar Veldrask"}, "", "Tengwar Veldrask", true, "MS Sans Serif"},
        FontCase{"OwnFontBeforeMsSansSerif",
                 {"MS Sans Serif", "Tengwar Veldrask"},
                 "",
                 "Tengwar Veldrask",
                 true,
                 "MS Sans Serif"},
        FontCase{"UninstalledNameFallsBackToOwnFont",
                 {"Tengwar Veldrask"},
                 "[Fonts]\nTengwarFont=Tengwar Quenya\n",
                 "Tengwar Veldrask",
                 true,
                 "MS Sans Serif"},
        FontCase{"OtherCaseFallsBackToOwnFont",
                 {"Tengwar Veldrask"},
                 "[Fonts]\nTengwarFont=tengwar veldrask\n",
                 "Tengwar Veldrask",
                 true,
                 "MS Sans Serif"},
        FontCase{"OtherCaseFallsBackToQuenyaWhenThere",
                 {"Tengwar Veldrask", "Tengwar Quenya"},
                 "[Fonts]\nTengwarFont=tengwar veldrask\n",
                 "Tengwar Quenya",
                 false,
                 "MS Sans Serif"},
        FontCase{"TextFontInstalled", TypicalFonts, "[Fonts]\nTextFont=Arial\n", "Tengwar Quenya",
                 true, "Arial"},
        FontCase{"TextFontInOtherCase", TypicalFonts, "[Fonts]\nTextFont=ARIAL\n", "Tengwar Quenya",
                 true, "MS Sans Serif"},
        FontCase{"TextFontNotInstalled", TypicalFonts, "[Fonts]\nTextFont=Nothing\n",
                 "Tengwar Quenya", true, "MS Sans Serif"}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

// Where the default text font does not exist, the platform's own font takes its place,
// both when the file names none and when the font it names is missing.
TEST(LoadSettings, TextFontFallsBackToThePlatformFont) {
    for (const char* ini : {"", "[Fonts]\nTextFont=Nothing\n", "[Fonts]\nTextFont=ARIAL\n"}) {
        TempDir dir;
        const std::string file = dir.File("veldrask.ini");
        WriteBytes(file, ini);
        Settings settings;
        LoadSettings(settings, IniReader(file), {"Arial", "DejaVu Sans"}, "DejaVu Sans");
        EXPECT_EQ(settings.TextFont, "DejaVu Sans") << ini;
    }
}

TEST(IsFontInstalled, IgnoresLetterCaseOnlyWhenAsked) {
    const FontNames fonts = {"Tengwar Quenya", "\xC5sa Sans"};
    EXPECT_TRUE(IsFontInstalled(fonts, "TENGWAR quenya"));
    EXPECT_TRUE(IsFontInstalled(fonts, "\xE5SA SANS"));
    EXPECT_FALSE(IsFontInstalled(fonts, "Tengwar"));
    EXPECT_FALSE(IsFontInstalled({}, ""));
    EXPECT_TRUE(IsFontInstalledExactly(fonts, "Tengwar Quenya"));
    EXPECT_FALSE(IsFontInstalledExactly(fonts, "tengwar quenya"));
}

} // namespace
} // namespace veldrask
