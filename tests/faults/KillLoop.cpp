#include "tests/faults/KillLoop.h"

#include "tests/settings/TempDir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace veldrask::test {

namespace {

pid_t Start(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

RunEnd Wait(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return {WTERMSIG(status) == SIGKILL, -1};
    return {false, WEXITSTATUS(status)};
}

} // namespace

RunEnd RunAndKill(const std::vector<std::string>& command, std::chrono::microseconds delay) {
    const pid_t child = Start(command);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    return Wait(child);
}

int Run(const std::vector<std::string>& command) {
    return Wait(Start(command)).exitStatus;
}

std::string KillLoop(const std::vector<std::string>& command, int rounds,
                     std::chrono::microseconds longestDelay,
                     const std::function<std::string()>& check, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delays(0, longestDelay.count());
    for (int round = 0; round < rounds; ++round) {
        const std::chrono::microseconds delay(delays(random));
        const RunEnd end = RunAndKill(command, delay);
        std::string problem =
            end.killed ? check()
                       : "the writer ended by itself with status " + std::to_string(end.exitStatus);
        if (!problem.empty())
            return "round " + std::to_string(round) + ", killed after " +
                   std::to_string(delay.count()) + " us: " + problem;
    }
    return {};
}

std::vector<std::string> EntriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

WholeRounds::WholeRounds(std::string file, long firstRound, std::function<long()> roundInFile,
                         std::function<std::string(long)> contentOfRound)
    : file_(std::move(file)), lastRound_(firstRound), roundInFile_(std::move(roundInFile)),
      contentOfRound_(std::move(contentOfRound)) {}

std::string WholeRounds::operator()() {
    const std::string bytes = ReadBytes(file_);
    const long round = roundInFile_();
    if (bytes != contentOfRound_(round))
        return "the file is cut or mixed (" + std::to_string(bytes.size()) +
               " bytes, it says round " + std::to_string(round) + ")";
    if (round < lastRound_)
        return "round " + std::to_string(round) + " came back after " + std::to_string(lastRound_);
    lastRound_ = round;
    const std::string directory = std::filesystem::path(file_).parent_path().string();
    roundsWithACopyLeft_ += EntriesOf(directory).size() > 1;
    return {};
}

} // namespace veldrask::test
