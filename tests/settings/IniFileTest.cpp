#include "settings/IniFile.h"

#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace veldrask {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

namespace fs = std::filesystem;

struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValue) {
    const ReadCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir.File("veldrask.ini"), c.file);
    IniStatus status = IniStatus::Failure("untouched");
    EXPECT_EQ(ReadIni(dir.File("veldrask.ini"), c.section, c.key, &status), c.expected);
    EXPECT_TRUE(status.ok) << status.message;
}

const std::string Long300(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    testing::Values(
        ReadCase{"Plain", "[Stil]\nMod=1\n", "Stil", "Mod", "1"},
        ReadCase{"NamesIgnoreCase", "[STIL]\nmOD=2\n", "Stil", "Mod", "2"},
        ReadCase{"BlanksAroundRemoved", "[Stil]\n  Mod \t=  \t 1 \t\n", "Stil", "Mod", "1"},
        ReadCase{"BlanksInsideKept", "[S]\nk= a  b \n", "S", "k", "a  b"},
        ReadCase{"DoubleQuotesRemoved", "[S]\nk=\" a \"\n", "S", "k", " a "},
        ReadCase{"SingleQuotesRemoved", "[S]\nk= ' a ' \n", "S", "k", " a "},
        ReadCase{"OnlyOnePairRemoved", "[S]\nk=\"\"a\"\"\n", "S", "k", "\"a\""},
        ReadCase{"MismatchedQuotesKept", "[S]\nk=\"a'\n", "S", "k", "\"a'"},
        ReadCase{"LoneQuoteKept", "[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"CrLfLines", "[S]\r\nk=v\r\nj=w\r\n", "S", "k", "v"},
        ReadCase{"ByteOrderMarkBeforeFirstSection", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"LastLineWithoutEnd", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"MissingKey", "[S]\nk=v\n", "S", "j", ""},
        ReadCase{"MissingSection", "[S]\nk=v\n", "T", "k", ""},
        ReadCase{"KeyOfAnotherSection", "[A]\nk=1\n[B]\nj=2\n", "B", "k", ""},
        ReadCase{"SecondSection", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        ReadCase{"FirstOfTwoKeysWins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        ReadCase{"FirstOfTwoSectionsWins", "[S]\nk=1\n[S]\nj=2\n", "S", "j", ""},
        ReadCase{"CommentIsNoKey", "[S]\n;k=1\n#k=2\nk=3\n", "S", "k", "3"},
        ReadCase{"ValueMayHoldEquals", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"SectionNameTrimmed", "[ Additional Tengwar ]\nOf the-Sign=-1\n",
                 "Additional Tengwar", "Of the-Sign", "-1"},
        ReadCase{"Windows1252BytesAsIs", "[S]\nk=\xE9\xC4\x8A\n", "S", "k", "\xE9\xC4\x8A"},
        ReadCase{"LongValueCut", "[S]\nk=" + Long300 + "\n", "S", "k", Long300.substr(0, 254)},
        ReadCase{"EmptyFile", "", "S", "k", ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(IniReadFailure, MissingFileIsEmptyWithoutFailure) {
    TempDir dir;
    IniStatus status;
    EXPECT_EQ(ReadIni(dir.File("none/veldrask.ini"), "Stil", "Mod", &status), "");
    EXPECT_TRUE(status.ok);
}

TEST(IniReadFailure, DirectoryInPlaceOfFileIsReportedOnce) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    fs::create_directory(file);
    const IniReader reader(file);
    EXPECT_EQ(reader.Read("Stil", "Mod"), "");
    EXPECT_EQ(reader.Read("Fonts", "TengwarFont"), "");
    ASSERT_FALSE(reader.Status());
    EXPECT_NE(reader.Status().message.find(file), std::string::npos) << reader.Status().message;
    const std::string text = IniReadFailureText(reader.Status());
    EXPECT_EQ(text.substr(text.size() - 11), " L\xC3\xA4sInifil");
}

struct WriteCase {
    const char* name;
    std::string before;
    IniEntry entry;
    std::string after;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyItsKey) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    if (!c.before.empty())
        WriteBytes(file, c.before);
    const IniStatus status = WriteIni(file, c.entry.section, c.entry.key, c.entry.value);
    ASSERT_TRUE(status) << status.message;
    EXPECT_EQ(ReadBytes(file), c.after);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

const std::string Kept = "; Veldrask settings\r\n"
                         "[Unknown]\r\n"
                         "  Odd = \"x\" ; note\r\n"
                         "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, IniWrite,
    testing::Values(
        WriteCase{"CreatesTheFile", "", {"Stil", "Mod", "1"}, "[Stil]\nMod=1\n"},
        WriteCase{"ReplacesInPlaceKeepingEverythingElse",
                  Kept + "[Stil]\r\nmod=1\r\nDubbleringsTecken= 0\r\n\r\n[Fonts]\r\nX=1\r\n",
                  {"STIL", "Mod", "2"},
                  Kept + "[Stil]\r\nmod=2\r\nDubbleringsTecken= 0\r\n\r\n[Fonts]\r\nX=1\r\n"},
        WriteCase{"KeepsAByteOrderMark",
                  "\xEF\xBB\xBF[S]\r\nk=1\r\n",
                  {"S", "k", "2"},
                  "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
        WriteCase{"KeepsTheTextBeforeTheValue",
                  "[S]\n  k = old \n",
                  {"S", "K", "new"},
                  "[S]\n  k =new\n"},
        WriteCase{"AddsTheKeyAfterTheSectionsLastLine",
                  "[S]\na=1\n;c\n\n[T]\nb=2\n",
                  {"S", "c", "3"},
                  "[S]\na=1\n;c\nc=3\n\n[T]\nb=2\n"},
        WriteCase{"AddsTheSectionAtTheEnd",
                  Kept + "[A]\r\na=1\r\n",
                  {"S", "k", " 1"},
                  Kept + "[A]\r\na=1\r\n\r\n[S]\r\nk= 1\r\n"},
        WriteCase{"AddsTheSectionAfterABlankLine",
                  "[A]\na=1\n\n",
                  {"S", "k", "v"},
                  "[A]\na=1\n\n[S]\nk=v\n"},
        WriteCase{"EndsAnUnendedLastLine", "[S]\na=1", {"S", "b", "2"}, "[S]\na=1\nb=2\n"},
        WriteCase{"ReplacesInTheFirstSectionOnly",
                  "[S]\nk=1\n[S]\nk=2\n",
                  {"S", "k", "3"},
                  "[S]\nk=3\n[S]\nk=2\n"},
        WriteCase{"StoresWindows1252Bytes",
                  "",
                  {"Additional Tengwar", "ATA1", "\xE6\xF0"},
                  "[Additional Tengwar]\nATA1=\xE6\xF0\n"},
        WriteCase{"WritesAnEmptyValue", "[S]\nk=1\n", {"S", "k", ""}, "[S]\nk=\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(IniWriteThenRead, ValuesComeBackByTheReadRules) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    ASSERT_TRUE(WriteIni(file, "Stil", "DubbleringsTecken", " 1"));
    ASSERT_TRUE(WriteIni(file, "H-Tengwa", "FormateraH", "'[h]'"));
    EXPECT_EQ(ReadIni(file, "stil", "dubbleringstecken"), "1");
    EXPECT_EQ(ReadIni(file, "H-Tengwa", "FormateraH"), "[h]");
}

TEST(IniWriteFile, CreatesItsDirectory) {
    TempDir dir;
    const std::string file = dir.File("config/veldrask/veldrask.ini");
    ASSERT_TRUE(WriteIni(file, "S", "k", "v"));
    EXPECT_EQ(ReadIni(file, "S", "k"), "v");
}

TEST(IniWriteFile, KeepsPermissionsAndSymbolicLinks) {
    TempDir dir;
    const std::string real = dir.File("real.ini");
    const std::string link = dir.File("veldrask.ini");
    WriteBytes(real, "[S]\nk=1\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    ASSERT_TRUE(WriteIni(link, "S", "k", "2"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[S]\nk=2\n");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

struct FailureCase {
    const char* name;
    IniEntry entry;
};

class IniWriteFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(IniWriteFailure, IsReportedAndLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    const std::string before = "; keep\n[S]\nk=1\n";
    WriteBytes(file, before);
    const IniEntry entries[] = {{"S", "k", "2"}, GetParam().entry};
    const IniStatus status = WriteIniEntries(file, entries);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find(file), std::string::npos) << status.message;
    EXPECT_EQ(ReadBytes(file), before) << "not even the valid first entry lands";
}

INSTANTIATE_TEST_SUITE_P(
    UnusableEntries, IniWriteFailure,
    testing::Values(FailureCase{"LineBreakInValue", {"S", "k", "1\n[Stil]\nMod=2"}},
                    FailureCase{"CarriageReturnInValue", {"S", "k", "1\r"}},
                    FailureCase{"EqualsInKey", {"S", "a=b", "1"}},
                    FailureCase{"BracketInSection", {"S]", "k", "1"}},
                    FailureCase{"EmptyKey", {"S", "", "1"}},
                    FailureCase{"CommentKey", {"S", ";k", "1"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(IniWriteFailure, ParentIsARegularFile) {
    TempDir dir;
    WriteBytes(dir.File("config"), "not a directory");
    const std::string file = dir.File("config/veldrask/veldrask.ini");
    const IniStatus status = WriteIni(file, "S", "k", "v");
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find(file), std::string::npos) << status.message;
    EXPECT_EQ(ReadBytes(dir.File("config")), "not a directory");
}

TEST(IniWriteFailure, DirectoryInPlaceOfFile) {
    TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    fs::create_directory(file);
    WriteBytes(file + "/inside", "x");
    const IniStatus status = WriteIni(file, "S", "k", "v");
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find(file), std::string::npos) << status.message;
    EXPECT_EQ(ReadBytes(file + "/inside"), "x");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace veldrask
