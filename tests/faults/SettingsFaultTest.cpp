// The settings file written by real second programs: two at once, and one killed at random
// moments in the middle of its writes.
#include "settings/IniFile.h"
#include "tests/faults/KillLoop.h"
#include "tests/settings/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace veldrask {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string Writer = VELDRASK_SETTINGS_WRITER;

TEST(SettingsFileUnderFaults, TwoProgramsWritingAtOnceLoseNoKey) {
    const TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, "; two programs at once\r\n[Keys]\r\n");
    constexpr int Writes = 300;
    int statusA = -1, statusB = -1;
    std::thread a([&] {
        statusA = test::Run({Writer, "keys", file, "a", std::to_string(Writes)});
    });
    std::thread b([&] {
        statusB = test::Run({Writer, "keys", file, "b", std::to_string(Writes)});
    });
    a.join();
    b.join();
    EXPECT_EQ(statusA, 0);
    EXPECT_EQ(statusB, 0);
    const IniReader reader(file);
    std::vector<std::string> lost;
    for (int i = 0; i < Writes; ++i)
        for (const char* name : {"a", "b"})
            if (reader.Read("Keys", name + std::to_string(i)) != std::to_string(i))
                lost.push_back(name + std::to_string(i));
    EXPECT_TRUE(lost.empty()) << lost.size() << " keys lost, the first " << lost.front();
}

// A settings file of about 1 MiB in which every write of a round changes a key in each of its
// sections, from the first line to the last: a cut or mixed file is never one of these.
constexpr int Sections = 64;
std::string SettingsOfRound(long round) {
    const std::string filler = "; " + std::string(96, '=') + "\r\n";
    std::string text;
    for (int section = 0; section < Sections; ++section) {
        text += "[S" + std::to_string(section) + "]\r\nRound=" + std::to_string(round) + "\r\n";
        for (int line = 0; line < 164; ++line)
            text += filler;
    }
    return text;
}

TEST(SettingsFileUnderFaults, AWriteKilledAtAnyMomentLeavesTheFileWholeAndNoCopyBehind) {
    const TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, SettingsOfRound(0));
    ASSERT_GT(ReadBytes(file).size(), 1u << 20);
    // The kills fall anywhere from the writer's start to a few of its writes.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(test::Run({Writer, "keys", dir.File("timing.ini"), "k", "1"}), 0);
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const std::chrono::microseconds longestDelay = std::max<std::chrono::microseconds>(
        10ms, 4 * oneWrite + std::chrono::microseconds(8 * ReadBytes(file).size() / 1000));
    std::filesystem::remove(dir.File("timing.ini"));

    test::WholeRounds whole(
        file, 0, [&] { return std::atol(ReadIni(file, "S0", "Round").c_str()); },
        SettingsOfRound);
    const unsigned seed = std::random_device{}();
    EXPECT_EQ(test::KillLoop({Writer, "rounds", file, std::to_string(Sections)}, 150, longestDelay,
                             std::ref(whole), seed),
              "")
        << "seed " << seed;
    EXPECT_GT(whole.lastRound(), 0) << "no write was ever finished: the kills came too early";

    ASSERT_TRUE(WriteIni(file, "Clean", "Write", "1"));
    EXPECT_EQ(test::EntriesOf(dir.Path().string()), std::vector<std::string>{"veldrask.ini"})
        << whole.roundsWithACopyLeft() << " kills left a temporary copy";
}

} // namespace
} // namespace veldrask
