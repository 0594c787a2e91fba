// Runs the real veldrask-cli binary with arguments, standard input and a settings file of its
// own, and checks standard output, standard error and the exit status.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct CliCase {
    const char* name;
    std::vector<std::string> arguments;   // "@name" stands for the file `name` of the fixture
    std::string input;                    // standard input
    std::optional<std::string> outputHex; // none: output not checked
    int exitStatus;
    // Must occur in standard error, "@name" standing for the fixture's file; empty: standard
    // error stays empty.
    std::string errorPart;
    std::string settingsFile = "@absent.ini"; // what VELDRASK_INI names
};

void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

struct CliRun {
    std::string output;
    std::string error;
    int exitStatus;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? "'\\''"s : std::string(1, c);
    return quoted + "'";
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Text of every kind: letters, digits, line ends, NUL, high bytes and broken UTF-8.
std::string MixedBytes(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// AddressSanitizer reserves terabytes of address space, so a memory limit means nothing there.
#ifdef VELDRASK_SANITIZED
#define SKIP_UNDER_A_MEMORY_LIMIT() GTEST_SKIP() << "no memory limit under AddressSanitizer"
#else
#define SKIP_UNDER_A_MEMORY_LIMIT()
#endif

class CliTest : public testing::TestWithParam<CliCase> {
  protected:
    static void SetUpTestSuite() {
        directory_ = fs::temp_directory_path() / ("veldrask-cli-test-" + std::to_string(getpid()));
        fs::create_directories(directory_);
        WriteFile(directory_ / "beleriand.ini", "[Stil]\r\nMod=2\r\n");
        WriteFile(directory_ / "quenya.ini", "[Stil]\nMod=1\n");
        WriteFile(directory_ / "talstreck.ini", "[generering]\nTALSTRECK = 1\n");
        WriteFile(directory_ / "one.txt", "1");
        WriteFile(directory_ / "two.txt", "2\n");
        WriteFile(directory_ / "binary.bin", "\0\xff\xfe\r\0\n\x81"s + MixedBytes(4096));
        fs::create_directories(directory_ / "folder");
        mkfifo((directory_ / "pipe").c_str(), 0600);
    }

    static void TearDownTestSuite() { fs::remove_all(directory_); }

    static std::string Resolve(const std::string& argument) {
        return argument.starts_with('@') ? (directory_ / argument.substr(1)).string() : argument;
    }

    // The text with each "@name" standing for the fixture's file `name`.
    static std::string ResolveWithin(const std::string& text) {
        std::string resolved;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '@') {
                resolved += text[i];
                continue;
            }
            const std::size_t end = text.find_first_of(": ", i);
            resolved += Resolve(text.substr(i, end - i));
            i = end - 1;
        }
        return resolved;
    }

    // The tool's command line in the fixture, with the settings file `settingsFile`; a tool
    // that hangs is killed after a while, so that the case fails instead of waiting for ever.
    static std::string Command(const std::vector<std::string>& arguments,
                               const std::string& settingsFile = "@absent.ini") {
        std::string command = "VELDRASK_INI=" + ShellQuoted(Resolve(settingsFile)) +
                              " XDG_CONFIG_HOME=" + ShellQuoted(directory_.string()) +
                              " timeout -s KILL 60 " + ShellQuoted(VELDRASK_CLI);
        for (const std::string& argument : arguments)
            command += " " + ShellQuoted(Resolve(argument));
        return command;
    }

    // Runs the case with standard output going to `output`.
    static CliRun RunCli(const CliCase& c, const std::string& output = "") {
        WriteFile(directory_ / "stdin", c.input);
        std::string command = Command(c.arguments, c.settingsFile);
        command += " <" + ShellQuoted((directory_ / "stdin").string()) + " >" +
                   ShellQuoted(output.empty() ? (directory_ / "stdout").string() : output) + " 2>" +
                   ShellQuoted((directory_ / "stderr").string());
        const int status = std::system(command.c_str());
        return {ReadFile(directory_ / "stdout"), ReadFile(directory_ / "stderr"),
                WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    // Runs a bash script in the fixture's directory, in which `cli` runs the tool with no
    // settings file.
    static CliRun RunScript(const std::string& script) {
        WriteFile(directory_ / "script.sh", "cli() { " + Command({}) + " \"$@\"; }\n" + script);
        const std::string command =
            "cd " + ShellQuoted(directory_.string()) + " && bash script.sh >stdout 2>stderr";
        const int status = std::system(command.c_str());
        return {ReadFile(directory_ / "stdout"), ReadFile(directory_ / "stderr"),
                WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    static inline fs::path directory_;
};

TEST_P(CliTest, Runs) {
    const CliCase& c = GetParam();
    const CliRun run = RunCli(c);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    if (c.outputHex) {
        EXPECT_EQ(Hex(run.output), *c.outputHex);
    }
    if (c.errorPart.empty()) {
        EXPECT_EQ(run.error, "");
    } else {
        EXPECT_NE(run.error.find(ResolveWithin(c.errorPart)), std::string::npos) << run.error;
        EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
    }
}

const std::string Usage = "usage: veldrask-cli [--ini FILE]";

const CliCase UsageCases[] = {
    {"UnknownOption", {"--bogus"}, "", "", 2, "'--bogus'; " + Usage},
    {"MissingValue", {"--mode"}, "", "", 2, "'--mode' needs a value; " + Usage},
    {"UnknownMode", {"--mode", "sindarin"}, "", "", 2, "'sindarin'"},
    {"UnknownInputEncoding", {"--input-encoding=latin1"}, "", "", 2, "'latin1'"},
    {"UnknownOutputEncoding", {"--output-encoding", "cp1252"}, "", "", 2, "'cp1252'"},
    {"EmptyIniName", {"--ini="}, "", "", 2, Usage},
    {"ErrorBeforeFiles", {"@one.txt", "--x"}, "", "", 2, "'--x'"},
};
INSTANTIATE_TEST_SUITE_P(UsageErrors, CliTest, testing::ValuesIn(UsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The version of the top CMakeLists.txt; the options around it are neither used nor checked.
const CliCase InformationCases[] = {
    {"Version",
     {"--mode", "quenya", "--version", "--bogus"},
     "",
     Hex("veldrask-cli " VELDRASK_PROJECT_VERSION "\n"),
     0,
     ""},
};
INSTANTIATE_TEST_SUITE_P(Information, CliTest, testing::ValuesIn(InformationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every message about a file reads "veldrask-cli: PATH: reason".
const CliCase FileCases[] = {
    {"MissingFile",
     {"@absent.txt"},
     "",
     "",
     1,
     "veldrask-cli: @absent.txt: No such file or directory\n"},
    {"Directory", {"@folder"}, "", "", 1, "veldrask-cli: @folder: Is a directory\n"},
    {"MissingIniFile",
     {"--ini", "@absent.ini"},
     "",
     "",
     1,
     "veldrask-cli: @absent.ini: No such file or directory\n"},
    {"IniFileIsDirectory",
     {"--ini", "@folder"},
     "",
     "",
     1,
     "veldrask-cli: @folder: Is a directory\n"},
    {"IniFileIsANamedPipe",
     {"--ini", "@pipe"},
     "",
     "",
     1,
     "veldrask-cli: @pipe: Not a regular file\n"},
    {"SettingsFileIsANamedPipe",
     {},
     "",
     "",
     1,
     "veldrask-cli: @pipe: Not a regular file\n",
     "@pipe"},
    {"SettingsFileIsADevice",
     {},
     "",
     "",
     1,
     "veldrask-cli: /dev/zero: Not a regular file\n",
     "/dev/zero"},
    {"SettingsFileIsADirectory",
     {},
     "",
     "",
     1,
     "veldrask-cli: @folder: Is a directory\n",
     "@folder"},
    {"EmptyInput", {}, "", "", 0, ""},
    {"EmptyInputAsUtf8", {"--output-encoding", "utf-8"}, "", "0a", 0, ""},
    {"BinaryInput", {"@binary.bin"}, "", std::nullopt, 0, ""},
    {"BinaryInputAsUtf8", {"--input-encoding", "utf-8", "@binary.bin"}, "", std::nullopt, 0, ""},
    {"BinaryStandardInput", {"--output-encoding=utf-8"}, "a\0\xff\r\n"s, std::nullopt, 0, ""},
    {"SettingsFileThatIsMissing", {}, "", "", 0, "", "@absent.ini"},
};
INSTANTIATE_TEST_SUITE_P(Files, CliTest, testing::ValuesIn(FileCases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string ElenSila = "6c6a6c3620387e6a5d"; // "Elen s\xEDla" in Beleriand mode
const std::string Tas = "31442b";                  // "tas" in Quenya mode
const std::string TasBeleriand = "315d2b";

const CliCase TranscriptionCases[] = {
    {"Numeral", {"--input-encoding", "cp1252"}, "2012", "8e8c8d98", 0, ""},
    {"Beleriand",
     {"--mode", "beleriand", "--input-encoding", "cp1252"},
     "Elen s\xEDla",
     ElenSila,
     0,
     ""},
    {"AutoReadsUtf8", {"--mode", "beleriand"}, "Elen s\xC3\xADla", ElenSila, 0, ""},
    {"AutoFallsBackToCp1252", {"--mode=beleriand"}, "Elen s\xEDla", ElenSila, 0, ""},
    {"AutoDropsByteOrderMark",
     {"--mode", "beleriand"},
     "\xEF\xBB\xBF"
     "Elen s\xC3\xADla",
     ElenSila,
     0,
     ""},
    {"Utf8TakesBrokenBytesAsUnknown",
     {"--mode", "beleriand", "--input-encoding", "utf-8"},
     "Elen s\xEDla",
     "6c6a6c3620386a5d",
     0,
     ""},
    {"Cp1252ReadsUtf8BytesOneByOne",
     {"--input-encoding", "cp1252"},
     "t\xE2\x98\xBAh",
     "317e4339",
     0,
     ""},
    {"UnknownCharacterKeepsLettersApart", {}, "t\xE2\x98\xBAh", "3139", 0, ""},
    {"AstralCharacterKeepsLettersApart", {}, "t\xF0\x9F\x98\x80h", "3139", 0, ""},
    {"LettersTogether", {}, "th", "33", 0, ""},
    {"QuenyaByDefault", {}, "tas", Tas, 0, ""},
    {"Quenya", {"--mode", "quenya"}, "tas", Tas, 0, "", "@beleriand.ini"},
    {"ModeFromIni", {"--ini", "@beleriand.ini"}, "tas", TasBeleriand, 0, ""},
    {"ModeOptionOverridesIni", {"--ini", "@beleriand.ini", "--mode", "quenya"}, "tas", Tas, 0, ""},
    {"ModeFromSettingsFile", {}, "tas", TasBeleriand, 0, "", "@beleriand.ini"},
    {"IniOverridesSettingsFile", {"--ini", "@quenya.ini"}, "tas", Tas, 0, "", "@beleriand.ini"},
    {"DashesPlain", {}, "a--b", "60435c5c77", 0, ""},
    {"DashesFromIni", {"--ini", "@talstreck.ini"}, "a--b", "6043fc77", 0, ""},
    {"LoneLineFeedIsALineEnd", {}, "1\n2", "8d0d8e", 0, ""},
    {"CarriageReturnLineFeed", {}, "1\r\n2", "8d0d8e", 0, ""},
    {"Utf8Output",
     {"--output-encoding", "utf-8", "--input-encoding", "cp1252"},
     "2012",
     "c5bdc592c28dcb9c0a",
     0,
     ""},
    {"Utf8OutputLineBreak", {"--output-encoding", "utf-8"}, "1\r\n2", "c28d0ac5bd0a", 0, ""},
    // The Tengwar as Unicode text in the ConScript registry's block, in both modes.
    {"CsurQuenya", {"--output-encoding", "csur"}, "tas", "ee8080ee8180ee81990a", 0, ""},
    {"CsurBeleriand",
     {"--mode", "beleriand", "--input-encoding", "cp1252", "--output-encoding=csur"},
     "Elen s\xEDla",
     "ee80aaee80a2ee80aaee809420ee80a4ee80acee80a2ee80b00a",
     0,
     ""},
    {"CsurLineBreaksAndEachFileEnd",
     {"--output-encoding", "csur", "@one.txt", "-"},
     "1\r\n2",
     "ee81b10aee81b10aee81b20a",
     0,
     ""},
    {"FilesOneAfterTheOther", {"@one.txt", "@two.txt"}, "", "8d8e0d", 0, ""},
    {"FilesAsUtf8EachEndsInANewline",
     {"--output-encoding", "utf-8", "@one.txt", "@two.txt"},
     "",
     "c28d0ac5bd0a0a",
     0,
     ""},
    {"DashNamesStandardInput", {"@one.txt", "-"}, "2", "8d8e", 0, ""},
    {"FileNamedLikeAnOption",
     {"--", "--mode"},
     "",
     "",
     1,
     "veldrask-cli: --mode: No such file or directory\n"},
};
INSTANTIATE_TEST_SUITE_P(Transcription, CliTest, testing::ValuesIn(TranscriptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, HelpGoesToStandardOutput) {
    const CliRun run = RunCli({"Help", {"--mode", "quenya", "--help", "--bogus"}, "", {}, 0, ""});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.output.starts_with("usage: veldrask-cli")) << run.output;
    EXPECT_EQ(run.error, "");
}

TEST_F(CliTest, LargeInput) {
    WriteFile(directory_ / "large.bin", MixedBytes(24 << 20));
    for (const char* encoding : {"codes", "utf-8", "csur"})
        EXPECT_EQ(
            RunCli({"", {"--output-encoding", encoding, "@large.bin"}, "", {}, 0, ""}).exitStatus,
            0);
}

TEST_F(CliTest, AFailedWriteIsReported) {
    for (const char* encoding : {"codes", "utf-8"}) {
        const CliRun run =
            RunCli({"", {"--output-encoding", encoding}, "Elen s\xEDla", {}, 0, ""}, "/dev/full");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.error, "veldrask-cli: standard output: No space left on device\n");
    }
}

// The tool as a filter in a pipeline that never ends: it writes at once, and ends when its
// reader leaves; where SIGPIPE is ignored, it ends with status 1 and says nothing.
TEST_F(CliTest, AReaderThatLeavesEndsIt) {
    for (const std::string pipeSignal : {"", "trap '' PIPE"}) {
        const CliRun run = RunScript(pipeSignal + R"(
yes 'elen sila lumenn omentielvo' 2>/dev/null | cli 2>cli-errors | head -c 100000 | wc -c
echo "${PIPESTATUS[1]}"
cat cli-errors >&2)");
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "100000") << pipeSignal;
        EXPECT_EQ(run.error, "") << pipeSignal;
        if (!pipeSignal.empty()) {
            EXPECT_EQ(run.output.substr(run.output.find('\n')), "\n1\n");
        }
    }
}

// Codes of a line come out while the writer still writes, as soon as it pauses.
TEST_F(CliTest, ALineIsWrittenBeforeTheInputEnds) {
    const CliRun run = RunScript(R"(
exec 3> >(cli --output-encoding utf-8 >codes.txt)
printf 'elen sila\n' >&3
for _ in $(seq 100); do [ -s codes.txt ] && break; sleep 0.1; done
xxd -p codes.txt
exec 3>&-)");
    EXPECT_EQ(run.output, "60566a24352069476a230a\n"); // the final newline waits for the end
}

// 256 MiB through a tool limited to 60 MB of memory, where reading it whole needed twice its size.
TEST_F(CliTest, ALargeStreamNeedsLittleMemory) {
    SKIP_UNDER_A_MEMORY_LIMIT();
    const CliRun run = RunScript(R"(
yes 'elen sila lumenn omentielvo' | head -c 256M | (ulimit -v 60000; cli) | wc -c
echo "${PIPESTATUS[2]}")");
    EXPECT_EQ(run.output, "287609417\n0\n");
    EXPECT_EQ(run.error, "");
}

// /dev/zero holds no place to cut it: the tool stops after a bounded stretch, with a message,
// within a memory limit; and where memory runs out, that is a message too.
TEST_F(CliTest, AnEndlessInputWithoutACutStops) {
    SKIP_UNDER_A_MEMORY_LIMIT();
    struct Limit {
        const char* kilobytes;
        const char* reason;
    };
    for (const Limit limit :
         {Limit{"400000", "more than 64 MiB without a line break or space to cut the text at"},
          Limit{"50000", "Cannot allocate memory"}}) {
        const CliRun run = RunScript("ulimit -v " + std::string(limit.kilobytes) +
                                     "; cli /dev/zero | wc -c; echo \"${PIPESTATUS[0]}\"");
        EXPECT_EQ(run.output, "0\n1\n");
        EXPECT_EQ(run.error, "veldrask-cli: /dev/zero: " + std::string(limit.reason) + "\n");
    }
}

TEST_F(CliTest, AFailedFileDoesNotStopTheOthers) {
    const CliRun run = RunCli({"", {"@absent.txt", "@one.txt"}, "", {}, 0, ""});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(Hex(run.output), "8d");
}

} // namespace
