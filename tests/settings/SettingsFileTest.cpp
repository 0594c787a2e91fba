#include "settings/SettingsFile.h"

#include "TempDir.h"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace veldrask {
namespace {

using test::ReadBytes;
using test::TempDir;

TEST(IniNumber, TakesTheLeadingNumber) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"", 0},
        {"12", 12},
        {" 12", 12},
        {"-1", -1},
        {"+3", 3},
        {"12pt", 12},
        {"abc", 0},
        {"- 1", 0},
        {"2.4", 2},
        {"2.5", 3},
        {"-2.5", -3},
        {".5", 1},
        {"7.", 7},
        {"1e3", 1},
        {"0x10", 0},
        {"100000", 100000},
        {"99999999999999999999999", 2147483647},
        {"-99999999999999999999999", -2147483648},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniNumber(c.value), c.expected) << '"' << c.value << '"';
}

TEST(IniNumber, ClampsTo16BitsForFields) {
    const struct {
        const char* value;
        int16_t expected;
    } cases[] = {
        {"32767", 32767},   {"32768", 32767},   {"65535", 32767}, {"-32768", -32768},
        {"-32769", -32768}, {"-65537", -32768}, {"1e9", 1},       {"99999999999999999999", 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniNumber16(c.value), c.expected) << '"' << c.value << '"';
}

TEST(BlankLedNumber, BlankBeforeNonNegative) {
    EXPECT_EQ(BlankLedNumber(1), " 1");
    EXPECT_EQ(BlankLedNumber(0), " 0");
    EXPECT_EQ(BlankLedNumber(-1), "-1");
    EXPECT_EQ(BlankLedNumber(12), " 12");
}

TEST(SettingsTable, EveryKeyOnceInItsSection) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const SettingRow& row : SettingsTable()) {
        std::string section(row.section), key(row.key);
        for (char& c : section)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert({section, key}).second) << row.section << " " << row.key;
        EXPECT_EQ(row.read == ReadRule::TextOrFallback, !row.fallback.empty()) << row.key;
    }
}

// Every key that a dialog writes from the record reads back as the value it was written from.
TEST(SettingsTable, WrittenFormsReadBack) {
    Settings written;
    SetSignStyle(written, 1);
    const int shapes[] = {7, 6, 5, 4, 3, 2};
    for (int v = 0; v < 6; ++v)
        SetTehtaShape(written, static_cast<Vowel>(v), shapes[v]);
    written.TengwarFont = "Tengwar Sindarin";
    written.TextFont = "Arial";
    written.QuenyaMode = 0;
    written.Talstreck = 1;
    written.Automatisk = 1;
    written.NummerTecken = -1;
    written.YTengwa = -1;
    written.ATA1 = "ng";
    written.ATB4 = "\xE6";
    written.OfTheSign = -1;
    written.HTengwa = 2;
    written.FormateraH = "x";
    written.HLetFormatera = 1;
    written.HWTengwa = 1;
    written.FormateraHW = "hw!";
    written.RTengwa = 2;
    written.FormateraR = "rr";
    written.RLetFormatera = 1;
    written.SKrok = 0;
    written.DubbZ = 1;

    std::vector<SettingKey> ids;
    for (const SettingRow& row : SettingsTable())
        if (row.written != WrittenForm::WindowText && row.written != WrittenForm::NeverWritten)
            ids.push_back(row.id);
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    ASSERT_TRUE(WriteSettingKeys(file, written, ids));

    Settings read;
    const IniReader reader(file);
    for (SettingKey id : ids)
        ReadSetting(read, reader, id);
    EXPECT_TRUE(read == written);
}

TEST(SettingsTable, WritesTheDialogsForms) {
    Settings s;
    SetSignStyle(s, 1);
    SetTehtaShape(s, Vowel::A, 3);
    s.QuenyaMode = -1;
    s.Talstreck = 0;
    s.NummerTecken = 0;
    s.HTengwa = 1;
    s.HLetFormatera = -1;
    s.OfTheSign = -1;
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    ASSERT_TRUE(WriteSettingKeys(file, s,
                                 {SettingKey::QuenyaMode, SettingKey::DubbleringsTecken,
                                  SettingKey::NummerTecken, SettingKey::Talstreck,
                                  SettingKey::TehtaA, SettingKey::TehtaE, SettingKey::HTengwa,
                                  SettingKey::HLetFormatera, SettingKey::OfTheSign}));
    EXPECT_EQ(ReadBytes(file), "[Stil]\nMod=1\nDubbleringsTecken= 1\nNummerTecken= 0\n\n"
                               "[Generering]\nTalstreck=0\n\n"
                               "[Tehtar]\nATehta=3\nETehta=-1\n\n"
                               "[H-Tengwa]\nH-Tengwa= 1\nLetFormatera= 1\n\n"
                               "[Additional Tengwar]\nOf the-Sign=-1\n");
}

TEST(SettingsTable, WindowKeysTakeTheWindowsText) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    ASSERT_TRUE(WriteSettingTexts(file, {{SettingKey::TengwarFontSz, " 14"},
                                         {SettingKey::PositionStatus, "0"},
                                         {SettingKey::PositionX, "1635"}}));
    EXPECT_EQ(ReadBytes(file), "[Fonts]\nTengwarFontSz= 14\n\n[Position]\nStatus=0\nX=1635\n");
    const IniReader reader(file);
    EXPECT_EQ(ReadSettingText(reader, SettingKey::TengwarFontSz), "14");
    EXPECT_EQ(IniNumber(ReadSettingText(reader, SettingKey::PositionX)), 1635);
}

TEST(SettingsTable, KeysWrittenInTheWrongWayAreRefused) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    EXPECT_FALSE(
        WriteSettingKeys(file, Settings{}, {SettingKey::Talstreck, SettingKey::TextFontSz}));
    EXPECT_FALSE(WriteSettingKeys(file, Settings{}, {SettingKey::PositionX}));
    EXPECT_FALSE(WriteSettingTexts(file, {{SettingKey::QuenyaMode, "1"}}));
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written";
}

class SettingsFilePathTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : Names)
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
    }
    void TearDown() override {
        for (const char* name : Names)
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* Names[] = {"VELDRASK_INI", "XDG_CONFIG_HOME", "HOME"};

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SettingsFilePathTest, FollowsTheEnvironment) {
    const struct {
        const char *ini, *xdg, *home, *expected;
    } cases[] = {
        {"/tmp/my.ini", "/x", "/home/u", "/tmp/my.ini"},
        {nullptr, "/x/conf", "/home/u", "/x/conf/veldrask/veldrask.ini"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/veldrask/veldrask.ini"},
        {"", "", "/home/u", "/home/u/.config/veldrask/veldrask.ini"},
        {nullptr, "relative", "/home/u", "/home/u/.config/veldrask/veldrask.ini"},
    };
    for (const auto& c : cases) {
        Set("VELDRASK_INI", c.ini);
        Set("XDG_CONFIG_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(SettingsFilePath(), c.expected);
    }
}

} // namespace
} // namespace veldrask
