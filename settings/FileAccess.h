// Reading and replacing whole files, the one way every part of the program does it:
// - opening a file to read it whole never waits: a named pipe, a device or a socket is refused
//   as "Not a regular file", a directory as "Is a directory";
// - every failure carries the system's reason in plain words ("Permission denied");
// - a file is replaced through a temporary copy that has the old file's mode from the start and
//   no name until it is whole, so a kill at any moment leaves the old file or the new one;
// - a lock on the file's directory keeps two programs' read-modify-writes of a file apart.
//
// Typical use, reading a text file:
//   const WholeFile file = ReadWholeFile(path);
//   switch (file.outcome) { case Read: use file.bytes; case ReadFailed: file.bytes holds what
//   was read before the failure; default: report file.reason. }
#pragma once

#include <string>
#include <string_view>

namespace veldrask {

// The reason given for a named pipe, a device or a socket where a regular file is needed.
inline constexpr std::string_view NotARegularFile = "Not a regular file";

// The system's reason for an errno value, in plain words ("No such file or directory").
std::string SystemReason(int error);

// An open file descriptor, closed when it goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int Get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }
    int Release();

  private:
    int descriptor_ = -1;
};

// Which files a reader takes.
enum class FileKind {
    Regular,         // regular files only; opening never waits
    AnyButDirectory, // also pipes and devices, opened as the system does (a pipe waits)
};

struct OpenedFile {
    FileDescriptor file;  // empty on failure
    bool missing = false; // the failure is that nothing has that name
    std::string reason;   // empty when opened
};

// Opens `path` for reading, refusing what `kind` does not take.
OpenedFile OpenForReading(const std::string& path, FileKind kind);

struct WholeFile {
    enum class Outcome { Read, Missing, CannotOpen, ReadFailed };
    Outcome outcome = Outcome::Read;
    std::string bytes;  // the whole file; on ReadFailed what was read before the failure
    std::string reason; // empty when Read
};

// The bytes of the regular file `path`.
WholeFile ReadWholeFile(const std::string& path);

// Where writing to `path` lands: the file a symbolic link names, or `path` itself.
std::string WriteTarget(const std::string& path);

// How ReplaceFile makes its temporary copy.
enum class TemporaryFile {
    Unnamed, // a file without a name until it is whole; a named one where the system has none
    Named,   // a file named `path`.tmpNNNN from the start
};

// Replaces the content of `path` (a regular file or none yet; a symbolic link is followed) with
// `bytes`, through a temporary copy in the same directory that is renamed over it once written
// and synced. The copy has the old file's mode (a new file gets the usual 0666 less the umask).
// A file whose mode lets us not write it is refused as "Permission denied", even where we
// could (as root). Returns "" or the reason of the failure; on failure the old file is as it was.
std::string ReplaceFile(const std::string& path, std::string_view bytes,
                        TemporaryFile temporary = TemporaryFile::Unnamed);

// Removes the temporary copies (`path`.tmpNNNN) that a replacement killed midway left beside
// `path`. Only for a caller that holds the exclusive DirectoryLock, so that no copy still being
// written is taken.
void RemoveLeftTemporaryFiles(const std::string& path);

// An advisory lock on the directory of a file, held while it lives. Writers of the file take
// it exclusively around their read-modify-write; readers take it shared. The directory is
// locked rather than the file, since a replacement renames a new file into place and a lock on
// the old one would not stop a writer that already holds the new one.
class DirectoryLock {
  public:
    enum class Kind { Shared, Exclusive };
    // Waits for the lock on the directory of `path` (the directory must exist). Where the
    // directory cannot be opened or the file system has no locks, nothing is locked: the
    // replacements stay whole, only concurrent updates are no longer kept apart.
    DirectoryLock(const std::string& path, Kind kind);

  private:
    FileDescriptor directory_;
};

} // namespace veldrask
