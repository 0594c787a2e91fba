// A second program writing the settings file, as another copy of Veldrask would, for the fault
// tests:
//   settings_writer keys FILE NAME COUNT   writes [Keys] NAME0 ... NAME<COUNT-1>, one write each
//   settings_writer rounds FILE SECTIONS   writes Round=N into [S0] ... [S<SECTIONS-1>] in one
//                                          write, for N = the file's round + 1, + 2, ... for ever
// A failed write is printed and ends the program with status 1.
#include "settings/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace veldrask;

namespace {

bool Written(const IniStatus& status) {
    if (!status)
        std::fprintf(stderr, "settings_writer: %s\n", status.message.c_str());
    return status.ok;
}

int WriteKeys(const std::string& file, const std::string& name, int count) {
    for (int i = 0; i < count; ++i)
        if (!Written(WriteIni(file, "Keys", name + std::to_string(i), std::to_string(i))))
            return 1;
    return 0;
}

int WriteRounds(const std::string& file, int sectionCount) {
    std::vector<std::string> sections;
    for (int i = 0; i < sectionCount; ++i)
        sections.push_back("S" + std::to_string(i));
    for (long round = std::atol(ReadIni(file, "S0", "Round").c_str()) + 1;; ++round) {
        const std::string value = std::to_string(round);
        std::vector<IniEntry> entries;
        for (const std::string& section : sections)
            entries.push_back({section, "Round", value});
        if (!Written(WriteIniEntries(file, entries)))
            return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 4 && arguments[0] == "keys")
        return WriteKeys(argv[2], argv[3], std::atoi(argv[4]));
    if (arguments.size() == 3 && arguments[0] == "rounds")
        return WriteRounds(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: settings_writer keys FILE NAME COUNT | rounds FILE SECTIONS\n");
    return 2;
}
