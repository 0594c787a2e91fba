// Programs killed at random moments while they write a file: the machinery of the kill-loop
// fault tests, for any writer program and any check of what it leaves behind.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace veldrask::test {

// How a program run ended.
struct RunEnd {
    bool killed = false; // by our SIGKILL; otherwise it exited by itself
    int exitStatus = 0;  // when it exited
};

// Starts `command` (the program's path, then its arguments), kills it with SIGKILL after
// `delay` unless it ended before, and waits for it.
RunEnd RunAndKill(const std::vector<std::string>& command, std::chrono::microseconds delay);

// Runs `command` and waits for it to end by itself; returns its exit status (-1: a signal).
int Run(const std::vector<std::string>& command);

// `rounds` runs of `command`, each killed after a random delay of up to `longestDelay`, with
// `check` called after each run ("" or what is wrong). Returns "" or the first complaint, with
// the round and the delay.
std::string KillLoop(const std::vector<std::string>& command, int rounds,
                     std::chrono::microseconds longestDelay,
                     const std::function<std::string()>& check, unsigned seed);

// The names of the entries of `directory`, sorted.
std::vector<std::string> EntriesOf(const std::string& directory);

// A kill loop's check of a file its writer rewrites in numbered rounds: after each kill the
// file holds exactly one round's content, never a round older than the last check saw.
class WholeRounds {
  public:
    WholeRounds(std::string file, long firstRound, std::function<long()> roundInFile,
                std::function<std::string(long)> contentOfRound);

    std::string operator()(); // "" or what is wrong
    long lastRound() const { return lastRound_; }
    // The checks that found an entry beside the file: a copy the killed writer left.
    int roundsWithACopyLeft() const { return roundsWithACopyLeft_; }

  private:
    std::string file_;
    long lastRound_;
    std::function<long()> roundInFile_;
    std::function<std::string(long)> contentOfRound_;
    int roundsWithACopyLeft_ = 0;
};

} // namespace veldrask::test
