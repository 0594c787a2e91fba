#include "tests/fuzz/FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

namespace veldrask::fuzz {

int Verdict(const std::string& problem) {
    if (problem.empty())
        return 0;
    std::fprintf(stderr, "broken rule: %s\n", problem.c_str());
    std::abort();
}

} // namespace veldrask::fuzz
