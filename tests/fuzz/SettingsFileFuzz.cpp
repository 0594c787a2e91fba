#include "tests/fuzz/FuzzChecks.h"

#include <cstdlib>
#include <filesystem>

namespace {

// A directory of its own for the settings file, removed when the run ends.
struct WorkDirectory {
    std::string path;
    WorkDirectory() {
        path = std::filesystem::temp_directory_path() / "veldrask-fuzz-XXXXXX";
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~WorkDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const WorkDirectory directory;
    return veldrask::fuzz::Verdict(veldrask::fuzz::CheckSettingsFile({data, size}, directory.path));
}
