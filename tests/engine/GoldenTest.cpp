// Long texts, one per mode, transcribed with the default settings and compared with the codes
// checked in beside them: golden/NAME.txt (UTF-8) gives golden/NAME.codes, the codes in
// hexadecimal, one word a line (up to and including its space or line break).
// After a change that is meant to change the output, write the .codes files again with
//   VELDRASK_WRITE_GOLDEN=1 build/tests/engine/engine_tests --gtest_filter='Golden*'
// and read their diff before committing it.
#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "tests/engine/TestSettings.h"
#include "tests/settings/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace veldrask {
namespace {

struct GoldenCase {
    const char* name;
    bool quenyaMode;
};

std::string GoldenFile(const char* name, const char* extension) {
    return std::string(VELDRASK_GOLDEN_DIR) + "/" + name + extension;
}

// `bytes` cut after every space and line break; the last piece may end without one.
std::vector<std::string> Words(std::string_view bytes) {
    std::vector<std::string> words(1);
    for (char c : bytes) {
        words.back() += c;
        if (c == ' ' || c == '\r')
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
        hex += {Digits[c >> 4], Digits[c & 15]};
    return hex;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class GoldenText : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenText, TranscribesAsCheckedIn) {
    const GoldenCase& golden = GetParam();
    const std::string text =
        DecodeText(test::ReadBytes(GoldenFile(golden.name, ".txt")), TextEncoding::Utf8);
    ASSERT_GT(text.size(), 3000u) << "the text is missing";
    Settings settings = test::DefaultSettings();
    settings.QuenyaMode = golden.quenyaMode ? 1 : 0;

    std::vector<std::string> codes;
    for (const std::string& word : Words(Transcribe(text, settings)))
        codes.push_back(Hex(word));
    const std::string codesFile = GoldenFile(golden.name, ".codes");
    if (std::getenv("VELDRASK_WRITE_GOLDEN")) {
        std::string written;
        for (const std::string& line : codes)
            written += line + '\n';
        test::WriteBytes(codesFile, written);
    }

    const std::vector<std::string> expected = Lines(test::ReadBytes(codesFile));
    const std::vector<std::string> words = Words(text);
    for (size_t i = 0; i < std::min(codes.size(), expected.size()); ++i)
        ASSERT_EQ(codes[i], expected[i])
            << codesFile << ", line " << i + 1 << ": "
            << (i < words.size() ? Cp1252ToUtf8(words[i]) : std::string("(no word)"));
    EXPECT_EQ(codes.size(), expected.size()) << codesFile;
}

std::string GoldenName(const testing::TestParamInfo<GoldenCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenText,
                         testing::Values(GoldenCase{"quenya", true},
                                         GoldenCase{"beleriand", false}),
                         GoldenName);

} // namespace
} // namespace veldrask
