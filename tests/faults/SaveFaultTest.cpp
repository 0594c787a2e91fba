// The Tengwar save killed at random moments: a real second program saves a 1 MiB transcription
// over and over through the program's own save, and is killed in the middle.
#include "dialogs/TextFiles.h"
#include "tests/faults/KillLoop.h"
#include "tests/faults/SavedRounds.h"
#include "tests/settings/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace veldrask {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string Saver = VELDRASK_TENGWAR_SAVER;

std::string SavedFileOfRound(long round) {
    return TengwarFileBytes(test::CodesOfRound(round), TengwarFileForm::FontCodes);
}

TEST(TengwarSaveUnderFaults, ASaveKilledAtAnyMomentLeavesTheFileWholeAndNoCopyBehind) {
    const TempDir dir;
    const std::string file = dir.File("saved.tng");
    WriteBytes(file, SavedFileOfRound(0));
    ASSERT_GT(ReadBytes(file).size(), 1u << 20);
    // The kills fall anywhere from the saver's start to a few of its saves.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(test::Run({Saver, file, "1"}), 0);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const std::chrono::microseconds longestDelay =
        std::max<std::chrono::microseconds>(10ms, 4 * oneSave);

    ASSERT_EQ(test::RoundOfSavedFile(ReadBytes(file)), 1);
    test::WholeRounds whole(
        file, 1, [&] { return test::RoundOfSavedFile(ReadBytes(file)); }, SavedFileOfRound);
    const unsigned seed = std::random_device{}();
    EXPECT_EQ(test::KillLoop({Saver, file, "0"}, 150, longestDelay, std::ref(whole), seed), "")
        << "seed " << seed;
    EXPECT_GT(whole.lastRound(), 1) << "no save was ever finished: the kills came too early";

    // Besides what the kills left, a copy as a save killed between naming it and renaming it
    // leaves (rarely hit at random): the next clean save removes them all.
    WriteBytes(file + ".tmp123456", SavedFileOfRound(whole.lastRound() + 1).substr(0, 1000));
    ASSERT_EQ(test::Run({Saver, file, "1"}), 0);
    EXPECT_EQ(test::EntriesOf(dir.Path().string()), std::vector<std::string>{"saved.tng"})
        << whole.roundsWithACopyLeft() << " kills left a temporary copy";
    EXPECT_EQ(ReadBytes(file), SavedFileOfRound(whole.lastRound() + 1));
}

} // namespace
} // namespace veldrask
