// The core's whole-file reader and file replacement, on real files, pipes and devices.
#include "settings/FileAccess.h"

#include "TempDir.h"
#include "settings/IniFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace veldrask {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Runs `call`, ending the whole test program when it does not return in time: the fault these
// tests look for is a call that waits for ever.
template <typename Call> auto WithinSeconds(Call call) {
    std::packaged_task<decltype(call())()> task(call);
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(10s) != std::future_status::ready) {
        std::fprintf(stderr, "the call did not return within 10 s\n");
        std::_Exit(1);
    }
    return result.get();
}

// A socket file, bound and left in place.
void MakeSocket(const std::string& path) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(listener);
}

struct KindCase {
    const char* name;
    std::function<std::string(const TempDir&)> make; // returns the path to read
    WholeFile::Outcome outcome;
    std::string reason;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeFileKinds : public testing::TestWithParam<KindCase> {};

TEST_P(WholeFileKinds, OnlyARegularFileIsReadAndNothingWaits) {
    const TempDir dir;
    const std::string path = GetParam().make(dir);
    const WholeFile file = WithinSeconds([&] { return ReadWholeFile(path); });
    EXPECT_EQ(file.outcome, GetParam().outcome);
    EXPECT_EQ(file.reason, GetParam().reason);
    // A settings file of that kind is unreadable, and a write leaves it as it is.
    const IniReader reader(path);
    EXPECT_EQ(reader.Status().reason,
              GetParam().outcome == WholeFile::Outcome::CannotOpen ? GetParam().reason : "");
    const IniStatus written = WithinSeconds([&] { return WriteIni(path, "S", "k", "v"); });
    if (GetParam().outcome == WholeFile::Outcome::CannotOpen) {
        EXPECT_EQ(written.reason, GetParam().reason) << written.message;
        EXPECT_EQ(written.file, path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WholeFileKinds,
    testing::Values(KindCase{"RegularFile",
                             [](const TempDir& d) {
                                 WriteBytes(d.File("a"), "text\r\n");
                                 return d.File("a");
                             },
                             WholeFile::Outcome::Read, ""},
                    KindCase{"Missing", [](const TempDir& d) { return d.File("none"); },
                             WholeFile::Outcome::Missing, "No such file or directory"},
                    KindCase{"NamedPipeWithoutWriter",
                             [](const TempDir& d) {
                                 EXPECT_EQ(mkfifo(d.File("pipe").c_str(), 0600), 0);
                                 return d.File("pipe");
                             },
                             WholeFile::Outcome::CannotOpen, "Not a regular file"},
                    KindCase{"EndlessDevice",
                             [](const TempDir&) { return std::string("/dev/zero"); },
                             WholeFile::Outcome::CannotOpen, "Not a regular file"},
                    KindCase{"Socket",
                             [](const TempDir& d) {
                                 MakeSocket(d.File("socket"));
                                 return d.File("socket");
                             },
                             WholeFile::Outcome::CannotOpen, "Not a regular file"},
                    KindCase{"Directory",
                             [](const TempDir& d) {
                                 fs::create_directory(d.File("folder"));
                                 return d.File("folder");
                             },
                             WholeFile::Outcome::CannotOpen, "Is a directory"},
                    KindCase{"ThroughALinkToAPipe",
                             [](const TempDir& d) {
                                 EXPECT_EQ(mkfifo(d.File("pipe").c_str(), 0600), 0);
                                 fs::create_symlink(d.File("pipe"), d.File("link"));
                                 return d.File("link");
                             },
                             WholeFile::Outcome::CannotOpen, "Not a regular file"}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST(WholeFile, ANamedPipeStaysAPipeAfterAWrite) {
    const TempDir dir;
    const std::string pipe = dir.File("veldrask.ini");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(WithinSeconds([&] { return WriteIni(pipe, "S", "k", "v"); }));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

fs::perms Mode(const std::string& path) {
    return fs::status(path).permissions();
}

struct ModeCase {
    const char* name;
    fs::perms mode;
    bool refused;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFileModes : public testing::TestWithParam<ModeCase> {};

// Tested as the owner (root in CI, who could write anything): the mode bits decide.
TEST_P(SettingsFileModes, AFileItsOwnerMadeReadOnlyIsRefused) {
    const TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, "[S]\nk=1\n");
    fs::permissions(file, GetParam().mode);
    const IniStatus status = WriteIni(file, "S", "k", "2");
    EXPECT_EQ(!status, GetParam().refused) << status.message;
    EXPECT_EQ(ReadBytes(file), GetParam().refused ? "[S]\nk=1\n" : "[S]\nk=2\n");
    EXPECT_EQ(Mode(file), GetParam().mode);
    if (GetParam().refused) {
        EXPECT_EQ(status.reason, "Permission denied");
    }
}

constexpr auto R = fs::perms::owner_read, W = fs::perms::owner_write;
constexpr auto GroupRead = fs::perms::group_read, OthersRead = fs::perms::others_read;
constexpr auto GroupWrite = fs::perms::group_write, OthersWrite = fs::perms::others_write;

INSTANTIATE_TEST_SUITE_P(
    Modes, SettingsFileModes,
    testing::Values(ModeCase{"Private", R | W, false},
                    ModeCase{"ReadableByAll", R | W | GroupRead | OthersRead, false},
                    ModeCase{"OwnerReadOnly", R | GroupRead | OthersRead, true},
                    ModeCase{"OthersMayWriteButNotTheOwner", R | GroupWrite | OthersWrite, true}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The modes of the temporary copies of `file` this process has open: the regular files of its
// directory other than itself, named or not yet named. A descriptor that is closed and opened
// again for another file while it is looked at is left out.
std::vector<mode_t> ModesOfOpenCopies(const std::string& file) {
    const std::string directory = fs::path(file).parent_path().string() + "/";
    std::vector<mode_t> modes;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        struct stat before {
        }, after{};
        if (stat(entry.path().c_str(), &before) != 0)
            continue;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (!error && stat(entry.path().c_str(), &after) == 0 && after.st_ino == before.st_ino &&
            after.st_dev == before.st_dev && S_ISREG(after.st_mode) &&
            target.starts_with(directory) && target != file)
            modes.push_back(after.st_mode);
    }
    return modes;
}

std::string Octal(unsigned mode) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04o", mode);
    return digits;
}

// While a write of a private file runs, every temporary copy it has open, named or not, is
// already private: it is never readable by others, even for a moment.
TEST(SettingsFileModes, TheTemporaryCopyIsPrivateFromTheStart) {
    const TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, "[S]\nk=0\n; " + std::string(1 << 20, 'x') + "\n");
    fs::permissions(file, R | W);
    const mode_t umaskBefore = umask(0); // a new file would be readable by all
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        for (int round = 1; round <= 100; ++round)
            EXPECT_TRUE(WriteIni(file, "S", "k", std::to_string(round)));
        writing = false;
    });
    int copiesSeen = 0;
    std::string exposed;
    while (writing) {
        for (const mode_t mode : ModesOfOpenCopies(file)) {
            ++copiesSeen;
            if ((mode & 0077) != 0)
                exposed = "a copy had the mode " + Octal(mode & 0777);
        }
    }
    writer.join();
    umask(umaskBefore);
    EXPECT_EQ(exposed, "");
    EXPECT_GT(copiesSeen, 0) << "the writes ran too fast to be watched";
    EXPECT_EQ(Mode(file), R | W);
}

size_t EntriesIn(const TempDir& dir) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
}

TEST(ReplaceFile, ANamedCopyKeepsTheModeAndLeavesNothingBehind) {
    const TempDir dir;
    const std::string file = dir.File("saved.tng");
    WriteBytes(file, "old");
    fs::permissions(file, R | W | GroupRead);
    for (TemporaryFile kind : {TemporaryFile::Named, TemporaryFile::Unnamed}) {
        EXPECT_EQ(ReplaceFile(file, "new", kind), "");
        EXPECT_EQ(ReadBytes(file), "new");
        EXPECT_EQ(Mode(file), R | W | GroupRead);
        EXPECT_EQ(EntriesIn(dir), 1u) << static_cast<int>(kind);
    }
}

// A write killed between naming its copy and renaming it, or one of an older program, leaves
// a copy behind; the next settings write removes it and nothing else.
TEST(ReplaceFile, TheNextSettingsWriteRemovesLeftCopies) {
    const TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, "[S]\nk=1\n");
    const std::vector<std::string> left = {"veldrask.ini.tmp123", "veldrask.ini.tmp9876543210"};
    const std::vector<std::string> kept = {"veldrask.ini.tmp", "veldrask.ini.tmpx1",
                                           "other.ini.tmp5", "veldrask.ini.lock"};
    for (const std::string& name : left)
        WriteBytes(dir.File(name), std::string(4096, 'c'));
    for (const std::string& name : kept)
        WriteBytes(dir.File(name), "mine");
    ASSERT_TRUE(WriteIni(file, "S", "k", "2"));
    for (const std::string& name : left)
        EXPECT_FALSE(fs::exists(dir.File(name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(ReadBytes(dir.File(name)), "mine") << name;
}

// A second program's write waits while one holds the lock, and lands after it.
TEST(DirectoryLock, AWriteWaitsForTheHolder) {
    const TempDir dir;
    const std::string file = dir.File("veldrask.ini");
    WriteBytes(file, "[S]\nk=1\n");
    std::future<IniStatus> write;
    {
        const DirectoryLock held(file, DirectoryLock::Kind::Exclusive);
        write = std::async(std::launch::async, [&] { return WriteIni(file, "S", "k", "2"); });
        EXPECT_EQ(write.wait_for(300ms), std::future_status::timeout);
        EXPECT_EQ(ReadBytes(file), "[S]\nk=1\n");
    }
    EXPECT_TRUE(write.get());
    EXPECT_EQ(ReadBytes(file), "[S]\nk=2\n");
}

} // namespace
} // namespace veldrask
