// Every input kept in the fuzz corpus, including each one a fuzz run found to break a rule,
// runs through the checks of its target in the ordinary (and the sanitized) test build.
#include "tests/fuzz/FuzzChecks.h"
#include "tests/settings/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace veldrask {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadInput(const fs::path& file) {
    const std::string bytes = test::ReadBytes(file.string());
    return {bytes.begin(), bytes.end()};
}

template <class Check> void RunCorpus(const char* target, Check check) {
    const fs::path directory = fs::path(VELDRASK_FUZZ_CORPUS) / target;
    ASSERT_TRUE(fs::is_directory(directory)) << directory;
    int inputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::vector<uint8_t> input = ReadInput(entry.path());
        EXPECT_EQ(check(input), "") << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

TEST(FuzzCorpus, Transcription) {
    RunCorpus("transcription",
              [](const auto& input) { return fuzz::CheckTranscription(input, false); });
}

TEST(FuzzCorpus, SettingsFile) {
    const test::TempDir directory;
    RunCorpus("settings_file", [&](const auto& input) {
        return fuzz::CheckSettingsFile(input, directory.Path().string());
    });
}

TEST(FuzzCorpus, TextDecoding) {
    RunCorpus("text_decoding", [](const auto& input) { return fuzz::CheckTextDecoding(input); });
}

// The probe of the rule tables finds the codes every mode writes and the widest rule: the
// four signs of æ on a carrier.
TEST(FuzzCorpus, WritableCodesComeFromTheTables) {
    const fuzz::EngineCodes& codes = fuzz::WritableCodes();
    EXPECT_FALSE(codes.writable.test(0x26));
    EXPECT_EQ(codes.maxCodesPerCharacter, 4u);
    for (unsigned char c : std::string_view("\x0D\x20\x5C\x60\x7E\x21\x81\xFC\x3D\x8C\x98\xED"))
        EXPECT_TRUE(codes.writable.test(c)) << int(c);
    EXPECT_FALSE(codes.writable.test('\0'));
}

} // namespace
} // namespace veldrask
