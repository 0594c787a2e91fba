#include "tests/fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return veldrask::fuzz::Verdict(veldrask::fuzz::CheckTranscription({data, size}, true));
}
