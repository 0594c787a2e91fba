// The Tengwar texts that the save kill loop writes: about 1 MiB of font codes for each round,
// every line of which names the round, so that a cut or mixed file is never one of them.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace veldrask::test {

inline constexpr int SavedRoundLines = 10'500;

inline std::string CodesOfRound(long round) {
    const std::string line = "r" + std::to_string(round) + ";" + std::string(96, 'j') + "\r";
    std::string codes;
    codes.reserve(line.size() * SavedRoundLines);
    for (int i = 0; i < SavedRoundLines; ++i)
        codes += line;
    codes.pop_back(); // lines are separated, not ended, by CR
    return codes;
}

// The round that a saved file's first line names; 0 when it names none.
inline long RoundOfSavedFile(std::string_view bytes) {
    return bytes.starts_with('r') ? std::atol(std::string(bytes.substr(1, 20)).c_str()) : 0;
}

} // namespace veldrask::test
