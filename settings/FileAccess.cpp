#include "settings/FileAccess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace veldrask {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TemporarySuffix = ".tmp";
constexpr mode_t NewFileMode = 0666; // less the umask, as for any new file
constexpr mode_t PermissionBits = 0777;
constexpr int NameAttempts = 16;

template <typename Call> auto RetryOnInterrupt(Call call) {
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

OpenedFile OpenFailure(std::string reason, bool missing = false) {
    return {FileDescriptor(), missing, std::move(reason)};
}

bool InOurGroups(gid_t group) {
    if (group == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = getgroups(count, groups.data());
    return filled > 0 &&
           std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

// The write bit of the class we belong to: the owner's, the group's or everyone else's. Root
// could write anyway; a file its owner made read-only is still not ours to replace.
bool ModeLetsUsWrite(const struct stat& info) {
    if (info.st_uid == geteuid())
        return (info.st_mode & S_IWUSR) != 0;
    if (InOurGroups(info.st_gid))
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written =
            RetryOnInterrupt([&] { return write(descriptor, bytes.data(), bytes.size()); });
        if (written < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string TemporaryName(const fs::path& target) {
    static thread_local std::mt19937_64 random(std::random_device{}() ^ getpid());
    return target.string() + std::string(TemporarySuffix) +
           std::to_string(random() % 1'000'000'000);
}

// The existing file's mode, or none; refuses what may not be replaced.
struct OldFile {
    bool exists = false;
    struct stat info {};
    std::string refusal;
};

OldFile Inspect(const fs::path& target) {
    OldFile old;
    if (stat(target.c_str(), &old.info) != 0) {
        if (errno != ENOENT)
            old.refusal = SystemReason(errno);
        return old;
    }
    old.exists = true;
    if (S_ISDIR(old.info.st_mode))
        old.refusal = SystemReason(EISDIR);
    else if (!S_ISREG(old.info.st_mode))
        old.refusal = NotARegularFile;
    else if (!ModeLetsUsWrite(old.info))
        old.refusal = SystemReason(EACCES);
    return old;
}

// A temporary copy being written, removed again unless it was renamed into place.
class TemporaryCopy {
  public:
    TemporaryCopy(const fs::path& target, const OldFile& old, TemporaryFile kind)
        : target_(target) {
        const mode_t mode = old.exists ? old.info.st_mode & PermissionBits : NewFileMode;
        if (kind == TemporaryFile::Unnamed)
            file_ = FileDescriptor(
                open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        for (int attempt = 0; !file_ && attempt < NameAttempts; ++attempt) {
            name_ = TemporaryName(target);
            file_ = FileDescriptor(
                open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, mode));
            if (!file_ && errno != EEXIST)
                break;
        }
        if (!file_) {
            name_.clear();
            failure_ = SystemReason(errno);
            return;
        }
        // The umask may have narrowed the mode; widen it back before the first byte lands.
        if (old.exists) {
            if (geteuid() == 0)
                (void)!fchown(file_.Get(), old.info.st_uid, old.info.st_gid);
            if (fchmod(file_.Get(), mode) != 0)
                failure_ = SystemReason(errno);
        }
    }
    ~TemporaryCopy() {
        if (!name_.empty())
            unlink(name_.c_str());
    }

    const std::string& Failure() const { return failure_; }
    bool Unnamed() const { return name_.empty(); }

    // Writes and syncs `bytes`; false with the reason in Failure().
    bool Write(std::string_view bytes) {
        if (!WriteAll(file_.Get(), bytes) || fsync(file_.Get()) != 0)
            failure_ = SystemReason(errno);
        return failure_.empty();
    }

    // Gives an unnamed copy a temporary name; false where the system cannot.
    bool Name() {
        const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
        for (int attempt = 0; attempt < NameAttempts; ++attempt) {
            const std::string name = TemporaryName(target_);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                linkat(file_.Get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        failure_ = SystemReason(errno);
        return false;
    }

    bool RenameIntoPlace() {
        if (rename(name_.c_str(), target_.c_str()) != 0) {
            failure_ = SystemReason(errno);
            return false;
        }
        name_.clear();
        return true;
    }

    static fs::path DirectoryOf(const fs::path& target) {
        return target.has_parent_path() ? target.parent_path() : fs::path(".");
    }

  private:
    fs::path target_;
    FileDescriptor file_;
    std::string name_; // empty while unnamed
    std::string failure_;
};

void SyncDirectory(const fs::path& directory) {
    const FileDescriptor file(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (file)
        fsync(file.Get());
}

bool IsLeftTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            close(descriptor_);
        descriptor_ = other.Release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

int FileDescriptor::Release() {
    return std::exchange(descriptor_, -1);
}

// A regular file is opened without waiting, then checked on the opened descriptor, so that a
// pipe swapped in between a check and the opening is still refused.
OpenedFile OpenForReading(const std::string& path, FileKind kind) {
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | (kind == FileKind::Regular ? O_NONBLOCK : 0);
    FileDescriptor file(RetryOnInterrupt([&] { return open(path.c_str(), flags); }));
    if (!file) {
        const int error = errno;
        // A socket cannot be opened at all; say what it is rather than "No such device".
        if (struct stat info{}; kind == FileKind::Regular && stat(path.c_str(), &info) == 0 &&
                                !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            return OpenFailure(std::string(NotARegularFile));
        return OpenFailure(SystemReason(error), error == ENOENT);
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0)
        return OpenFailure(SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        return OpenFailure(SystemReason(EISDIR));
    if (kind == FileKind::Regular) {
        if (!S_ISREG(info.st_mode))
            return OpenFailure(std::string(NotARegularFile));
        if (fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
            return OpenFailure(SystemReason(errno));
    }
    return {std::move(file), false, {}};
}

WholeFile ReadWholeFile(const std::string& path) {
    const OpenedFile opened = OpenForReading(path, FileKind::Regular);
    if (!opened.file)
        return {opened.missing ? WholeFile::Outcome::Missing : WholeFile::Outcome::CannotOpen,
                {},
                opened.reason};
    WholeFile whole;
    if (struct stat info{}; fstat(opened.file.Get(), &info) == 0)
        whole.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t count =
            RetryOnInterrupt([&] { return read(opened.file.Get(), buffer.data(), buffer.size()); });
        if (count < 0)
            return {WholeFile::Outcome::ReadFailed, std::move(whole.bytes), SystemReason(errno)};
        if (count == 0)
            return whole;
        whole.bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

std::string WriteTarget(const std::string& path) {
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

std::string ReplaceFile(const std::string& path, std::string_view bytes, TemporaryFile temporary) {
    const fs::path target = WriteTarget(path);
    const OldFile old = Inspect(target);
    if (!old.refusal.empty())
        return old.refusal;
    TemporaryCopy copy(target, old, temporary);
    if (!copy.Failure().empty() || !copy.Write(bytes))
        return copy.Failure();
    if (copy.Unnamed() && !copy.Name())
        return ReplaceFile(path, bytes, TemporaryFile::Named);
    if (!copy.RenameIntoPlace())
        return copy.Failure();
    SyncDirectory(TemporaryCopy::DirectoryOf(target));
    return {};
}

void RemoveLeftTemporaryFiles(const std::string& path) {
    const fs::path target = WriteTarget(path);
    const std::string prefix = target.filename().string() + std::string(TemporarySuffix);
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(TemporaryCopy::DirectoryOf(target), error))
        if (IsLeftTemporaryName(entry.path().filename().string(), prefix))
            unlink(entry.path().c_str());
}

DirectoryLock::DirectoryLock(const std::string& path, Kind kind)
    : directory_(open(TemporaryCopy::DirectoryOf(WriteTarget(path)).c_str(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!directory_)
        return;
    const int operation = kind == Kind::Exclusive ? LOCK_EX : LOCK_SH;
    if (RetryOnInterrupt([&] { return flock(directory_.Get(), operation); }) != 0)
        directory_ = FileDescriptor();
}

} // namespace veldrask
