#include "settings/MainWindowKeys.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <limits>

namespace veldrask {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

struct ReadCase {
    const char* name;
    const char* ini;
    std::optional<int> left, top, width;
    int height;
    WindowState state;
    const char* sizeBoxText;
    int paneSize;
    int16_t tengwarFontSz;
    bool automaticKnown;
    int16_t automatisk;
};

class ReadMainWindowKeysTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadMainWindowKeysTest, TakesTheWindowsKeys) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, c.ini);
    Settings settings;
    const StoredWindow stored = ReadMainWindowKeys(settings, IniReader(file));
    EXPECT_EQ(stored.left, c.left);
    EXPECT_EQ(stored.top, c.top);
    EXPECT_EQ(stored.width, c.width);
    EXPECT_EQ(stored.height, c.height);
    EXPECT_EQ(stored.state, c.state);
    EXPECT_EQ(stored.sizeBoxText, c.sizeBoxText);
    EXPECT_EQ(stored.paneSize, c.paneSize);
    EXPECT_EQ(settings.TengwarFontSz, c.tengwarFontSz);
    EXPECT_EQ(stored.automaticKnown, c.automaticKnown);
    EXPECT_EQ(settings.Automatisk, c.automatisk);
}

constexpr auto Normal = WindowState::Normal;
constexpr std::nullopt_t None = std::nullopt;

// clang-format off
const ReadCase ReadCases[] = {
    {"Empty", "", None, None, None, 6000, Normal, "12", 12, 12, false, 0},
    {"PlacementAsStored", "[Position]\nX=0\nY=1500\nWidth=1001\nHeight=7500\n",
     0, 1500, 1001, 7500, Normal, "12", 12, 12, false, 0},
    {"LengthsUpTo1000DoNotCount", "[Position]\nWidth=1000\nHeight=999\n",
     None, None, None, 6000, Normal, "12", 12, 12, false, 0},
    {"NegativePosition", "[Position]\nX=-300\nY=-15\n",
     -300, -15, None, 6000, Normal, "12", 12, 12, false, 0},
    {"Minimised", "[Position]\nStatus=1\n", None, None, None, 6000, WindowState::Minimised,
     "12", 12, 12, false, 0},
    {"Maximised", "[Position]\nStatus=2\n", None, None, None, 6000, WindowState::Maximised,
     "12", 12, 12, false, 0},
    {"OtherStatusIsNormal", "[Position]\nStatus=3\n", None, None, None, 6000, Normal,
     "12", 12, 12, false, 0},
    {"SizeAsRead", "[Fonts]\nTengwarFontSz= 14\n", None, None, None, 6000, Normal,
     "14", 14, 14, false, 0},
    {"SizeWithoutUpperLimit", "[Fonts]\nTengwarFontSz=200\n", None, None, None, 6000, Normal,
     "200", 200, 200, false, 0},
    {"SizeNotANumber", "[Fonts]\nTengwarFontSz=big\n", None, None, None, 6000, Normal,
     "12", 12, 12, false, 0},
    {"SizeNegative", "[Fonts]\nTengwarFontSz=-3\n", None, None, None, 6000, Normal,
     "12", 12, 12, false, 0},
    {"Automatic", "[Generering]\nAutomatisk=1\n", None, None, None, 6000, Normal,
     "12", 12, 12, true, 1},
    {"ByTheButton", "[Generering]\nAutomatisk=0\n", None, None, None, 6000, Normal,
     "12", 12, 12, true, 0},
    {"AutomaticOtherValue", "[Generering]\nAutomatisk=yes\n", None, None, None, 6000, Normal,
     "12", 12, 12, true, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ReadMainWindowKeysTest, testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    bool minimised, maximised;
    const char* status;
    const char* x; // the file held X=1 Y=2 Width=3003 Height=4004 before
    const char* y;
    const char* width;
    const char* height;
};

class WriteMainWindowKeysTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteMainWindowKeysTest, WritesTheWindowsKeys) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, "[Position]\nX=1\nY=2\nWidth=3003\nHeight=4004\n");
    const IniStatus status = WriteMainWindowKeys(
        file, {.sizeBoxText = " 14",
               .minimised = c.minimised,
               .maximised = c.maximised,
               .frame = {.left = 1500, .top = -60, .width = 6000, .height = 7500}});
    ASSERT_TRUE(status) << status.message;
    const IniReader reader(file);
    EXPECT_EQ(reader.Read("Position", "Status"), c.status);
    EXPECT_EQ(reader.Read("Position", "X"), c.x);
    EXPECT_EQ(reader.Read("Position", "Y"), c.y);
    EXPECT_EQ(reader.Read("Position", "Width"), c.width);
    EXPECT_EQ(reader.Read("Position", "Height"), c.height);
    // The size box's text goes in as it shows, its leading blank included.
    EXPECT_NE(ReadBytes(file).find("TengwarFontSz= 14\n"), std::string::npos) << ReadBytes(file);
}

const WriteCase WriteCases[] = {
    {"Normal", false, false, "0", "1500", "-60", "6000", "7500"},
    {"Minimised", true, false, "1", "1500", "-60", "6000", "7500"},
    {"MaximisedKeepsThePlacement", false, true, "2", "1", "2", "3003", "4004"},
    {"MinimisedFromMaximised", true, true, "1", "1", "2", "3003", "4004"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WriteMainWindowKeysTest, testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowKeys, WrittenPlacementReadsBack) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    const WindowFrame frame{.left = 2040, .top = 900, .width = 9000, .height = 6600};
    ASSERT_TRUE(WriteMainWindowKeys(file, {.sizeBoxText = "36", .frame = frame}));
    Settings settings;
    const StoredWindow stored = ReadMainWindowKeys(settings, IniReader(file));
    EXPECT_EQ(stored.left, frame.left);
    EXPECT_EQ(stored.top, frame.top);
    EXPECT_EQ(stored.width, frame.width);
    EXPECT_EQ(stored.height, frame.height);
    EXPECT_EQ(stored.state, WindowState::Normal);
    EXPECT_EQ(stored.sizeBoxText, "36");
}

struct FitCase {
    const char* name;
    WindowFrame frame;
    WindowFrame placed;
};

// A 1920 x 1040 screen (a panel below it) and a 1280 x 1024 one on its right.
const WindowFrame Screens[] = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
constexpr int Most = std::numeric_limits<int>::max();
constexpr int Least = std::numeric_limits<int>::min();

class FitOnScreenTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitOnScreenTest, KeepsWhatFitsAndBringsTheRestIntoView) {
    const FitCase& c = GetParam();
    const WindowFrame placed = FitOnScreen(c.frame, Screens);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.width, c.placed.width);
    EXPECT_EQ(placed.height, c.placed.height);
}

// clang-format off
const FitCase FitCases[] = {
    {"FitsAndStays", {109, 92, 960, 400}, {109, 92, 960, 400}},
    {"TheWholeScreenStays", {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},
    {"OnTheSecondScreenStays", {2000, 100, 1200, 900}, {2000, 100, 1200, 900}},
    {"AbsurdSizeIsCutToTheScreen", {109, 92, 66666666, 66666666}, {0, 0, 1920, 1040}},
    // Out of sight: onto the first (primary) screen.
    {"LargestSizeAtTheLargestPlace", {Most, Most, Most, Most}, {0, 0, 1920, 1040}},
    {"FarRightAndDownComesBack", {Most - 5, Most - 5, 960, 400}, {960, 640, 960, 400}},
    {"FarLeftAndUpComesBack", {Least, Least, 960, 400}, {0, 0, 960, 400}},
    {"HangingOverTheEdgeMovesIn", {100, 800, 960, 400}, {100, 640, 960, 400}},
    {"AcrossBothGoesWhereMostOfItIs", {1700, 100, 1000, 500}, {1920, 100, 1000, 500}},
    {"TallerThanTheScreenWhereItIs", {2000, -50, 800, 1200}, {2000, 0, 800, 1024}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, FitOnScreenTest, testing::ValuesIn(FitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowKeys, NoScreensChangeNothing) {
    const WindowFrame frame{.left = Least, .top = 5, .width = Most, .height = 7};
    const WindowFrame placed = FitOnScreen(frame, {});
    EXPECT_EQ(placed.left, Least);
    EXPECT_EQ(placed.width, Most);
}

} // namespace
} // namespace veldrask
