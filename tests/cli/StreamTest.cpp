// Streaming: random inputs fed in random pieces, and the real command-line tool reading a pipe
// that delivers a few bytes at a time, give the codes of decoding and transcribing the whole
// input at once.
#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "engine/StreamTranscriber.h"
#include "engine/TextDecoder.h"
#include "tests/engine/RandomTexts.h"
#include "tests/engine/TestSettings.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace veldrask {
namespace {

// The whole input at once, as the tool did before it streamed.
std::string WholeCodes(std::string_view bytes, TextEncoding encoding, const Settings& settings) {
    return Transcribe(DecodeText(bytes, encoding), settings);
}

struct Streamed {
    std::string codes;
    std::string failure;
};

// Feeds `bytes` in pieces of the given sizes (the last size repeats).
Streamed Stream(std::string_view bytes, TextEncoding encoding, const Settings& settings,
                const std::vector<std::size_t>& sizes,
                std::size_t longest = StreamTranscriber::DefaultLongestStretch) {
    StreamTranscriber stream(settings, encoding, longest);
    Streamed result;
    for (std::size_t i = 0; !bytes.empty(); ++i) {
        const std::size_t size = std::min(bytes.size(), sizes[std::min(i, sizes.size() - 1)]);
        if (!stream.Add(bytes.substr(0, size), result.codes))
            return {result.codes, stream.Failure()};
        bytes.remove_prefix(size);
    }
    if (!stream.Finish(result.codes))
        result.failure = stream.Failure();
    return result;
}

// Piece sizes from one byte on, so that every sequence and every rule is cut somewhere.
std::vector<std::size_t> PieceSizes(std::mt19937& random) {
    static constexpr std::size_t Sizes[] = {1, 2, 3, 5, 7, 16, 100, 4096};
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 6; ++i)
        sizes.push_back(Sizes[random() % std::size(Sizes)]);
    return sizes;
}

TEST(Streaming, PiecesGiveTheCodesOfTheWhole) {
    test::RandomTexts random(4711, test::RandomTexts::Form::Utf8);
    for (int round = 0; round < 4000; ++round) {
        const Settings settings = random.AnySettings();
        const std::string input = random.Text(60, random.Chance(2));
        const auto encoding = static_cast<TextEncoding>(random.Random()() % 3);
        const std::vector<std::size_t> sizes = PieceSizes(random.Random());
        const Streamed streamed = Stream(input, encoding, settings, sizes);
        ASSERT_EQ(streamed.failure, "") << "round " << round;
        ASSERT_EQ(streamed.codes, WholeCodes(input, encoding, settings))
            << "round " << round << ", encoding " << static_cast<int>(encoding) << ", input "
            << testing::PrintToString(input);
    }
}

// The automatic choice where the input is larger than the span it is decided on.
struct AutoCase {
    const char* name;
    std::string input;
    bool decidedAsTheWholeIs; // false: the stream stops instead
};

void PrintTo(const AutoCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoDecision : public testing::TestWithParam<AutoCase> {};

const std::string Span(TextDecoder::AutoDecisionSpan, 'a');
const std::string Line = "elen s\xC3\xADla lumenn omentielvo\n";

TEST_P(AutoDecision, IsTheWholeInputsOrStops) {
    const Settings settings = test::DefaultSettings();
    const std::string& input = GetParam().input;
    const Streamed streamed = Stream(input, TextEncoding::Auto, settings, {1 << 16, 3, 1 << 16});
    const std::string whole = WholeCodes(input, TextEncoding::Auto, settings);
    if (GetParam().decidedAsTheWholeIs) {
        EXPECT_EQ(streamed.failure, "");
        EXPECT_TRUE(streamed.codes == whole);
    } else {
        EXPECT_NE(streamed.failure.find(", after the text before it was taken as UTF-8"),
                  std::string::npos)
            << streamed.failure;
        // What was written before the stop is the UTF-8 reading's start, right as it goes.
        const std::string asUtf8 = WholeCodes(input, TextEncoding::Utf8, settings);
        EXPECT_TRUE(asUtf8.starts_with(streamed.codes));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, AutoDecision,
    testing::Values(
        AutoCase{"Utf8Throughout", Line + Span + Line + Span + Line, true},
        AutoCase{"BrokenWithinTheSpan", Line + Span.substr(100) + "\xED" + Line + Span, true},
        AutoCase{"BrokenBeforeAnyUtf8", "elen s\xEDla\n" + Span + Line + Span, true},
        AutoCase{"AsciiLongBeforeTheFirstUtf8", Span + Span + Line + "\xFF" + Line, true},
        AutoCase{"ByteOrderMarkThenUtf8", "\xEF\xBB\xBF" + Line + Span + Line, true},
        AutoCase{"LoneLineFeedsThatDoubleAPiece", Line + std::string(5000, '\n') + Line, true},
        AutoCase{"CutShortAtTheEndWithinTheSpan", Line + "a\xE2\x98", true},
        AutoCase{"BrokenBeyondTheSpan", Line + Span + Span + "s\xEDla\n", false},
        AutoCase{"CutShortAtTheEndBeyondTheSpan", Line + Span + Span + "a\xE2\x98", false}),
    [](const testing::TestParamInfo<AutoCase>& info) { return info.param.name; });

TEST(Streaming, AStretchWithoutResetPointsIsBounded) {
    const Settings settings = test::DefaultSettings();
    const std::string words = "elen sila lumenn omentielvo ";
    const Streamed cut = Stream(words + words + words, TextEncoding::Auto, settings, {7}, 40);
    EXPECT_EQ(cut.failure, "");
    const Streamed uncut = Stream(std::string(100, 'a'), TextEncoding::Auto, settings, {7}, 40);
    EXPECT_EQ(uncut.failure, "more than 0 MiB without a line break or space to cut the text at");
    EXPECT_EQ(uncut.codes, "");
}

// The real tool reading a pipe that delivers a few bytes at a time, pausing now and then, with
// settings from a file: what it writes equals the whole input's codes, byte for byte.
TEST(Streaming, TheToolWritesTheCodesOfTheWhole) {
    test::RandomTexts random(815, test::RandomTexts::Form::Utf8);
    char iniName[] = "/tmp/veldrask-stream-XXXXXX";
    const int ini = mkstemp(iniName);
    ASSERT_GE(ini, 0);
    const std::string iniText = "[Additional Tengwar]\nOf the-Sign=-1\nATA1=a b\n"
                                "[R-Tengwa]\nLetFormatera=1\n[Generering]\nTalstreck=1\n";
    ASSERT_EQ(write(ini, iniText.data(), iniText.size()), static_cast<ssize_t>(iniText.size()));
    close(ini);
    Settings settings;
    LoadSettings(settings, IniReader(iniName), {});
    ASSERT_EQ(settings.ATA1, "a b");
    std::string input;
    while (input.size() < (3 << 20))
        input += random.Text(500, false);

    int toTool[2], fromTool[2];
    ASSERT_EQ(pipe(toTool), 0);
    ASSERT_EQ(pipe(fromTool), 0);
    const pid_t tool = fork();
    if (tool == 0) {
        dup2(toTool[0], STDIN_FILENO);
        dup2(fromTool[1], STDOUT_FILENO);
        for (int fd : {toTool[0], toTool[1], fromTool[0], fromTool[1]})
            close(fd);
        execl(VELDRASK_CLI, VELDRASK_CLI, "--ini", iniName, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toTool[0]);
    close(fromTool[1]);
    std::thread feeder([&] {
        std::mt19937 sizes(99);
        for (std::size_t pos = 0; pos < input.size();) {
            const std::size_t size = std::min<std::size_t>(input.size() - pos, 1 + sizes() % 9000);
            if (write(toTool[1], input.data() + pos, size) < 0)
                break;
            pos += size;
            if (sizes() % 64 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        close(toTool[1]);
    });
    std::string output;
    char buffer[1 << 16];
    for (ssize_t count; (count = read(fromTool[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    feeder.join();
    close(fromTool[0]);
    int status = 0;
    waitpid(tool, &status, 0);
    unlink(iniName);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(output == WholeCodes(input, TextEncoding::Auto, settings))
        << output.size() << " bytes written";
}

} // namespace
} // namespace veldrask
