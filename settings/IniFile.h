// Our profile-file layer: reads and writes keys of an INI file the way the classic profile
// functions do, so that existing veldrask.ini files keep working.
//
// Rules:
// - Section and key names match without regard to letter case; the first matching section
//   and, inside it, the first matching key count.
// - Blanks (spaces, tabs) around a value are removed, then one pair of matching surrounding
//   quotes (single or double); values longer than 254 bytes come back cut to 254.
// - A missing file, section or key reads as the empty text.
// - Lines starting with ';' or '#' are comments; lines that are neither section, key nor
//   comment are kept but never matched.
// - Text is Windows-1252, one byte per character, stored as is.
// - Writing creates the directory, the file, the section or the key as needed and replaces an
//   existing value in place; every other byte of the file stays as it was, and the file keeps
//   its own line ends (CR LF or LF; a new file gets LF).
// - Only a regular file is read; a named pipe or a device is an unreadable file, so opening it
//   never waits.
// - A write goes to a temporary file in the same directory that is renamed over the old file,
//   so a failed or killed write leaves the old file untouched (see ReplaceFile). A file its
//   owner made read-only is refused. Failures are reported, never ignored.
// - Writes read, change and replace the file under an exclusive lock of its directory, reads
//   take it shared, so two programs writing different keys at once lose neither.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veldrask {

// The outcome of an INI access; on failure `message` names the file and the reason.
struct IniStatus {
    bool ok = true;
    std::string message;
    std::string file;   // for a failure of the file itself: the file as named
    std::string reason; // and the system's reason in plain words

    explicit operator bool() const { return ok; }
    static IniStatus Failure(std::string message) { return {false, std::move(message), {}, {}}; }
    // "Cannot read" / "Cannot write" the file, and why.
    static IniStatus FileFailure(std::string_view what, const std::string& file,
                                 std::string reason) {
        return {false, std::string(what) + " \"" + file + "\": " + reason, file, reason};
    }
};

// The longest value a read returns.
inline constexpr std::size_t IniValueLimit = 254;

// Reads a file once and answers any number of reads from it. A file that cannot be read
// (a directory, no permission, ...) reads as empty and is remembered in Status(), so a
// caller reading many keys reports the failure once. A missing file is no failure.
class IniReader {
  public:
    explicit IniReader(const std::string& file);

    std::string Read(std::string_view section, std::string_view key) const;
    const IniStatus& Status() const { return status_; }

  private:
    std::string text_;
    IniStatus status_;
};

// The value of `key` in `section` of `file`, or "" when any of them is missing. When
// `status` is given it receives the outcome of reading the file.
std::string ReadIni(const std::string& file, std::string_view section, std::string_view key,
                    IniStatus* status = nullptr);

// One key to write.
struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Stores `value` under `key` in `section` of `file`.
IniStatus WriteIni(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value);

// Stores several keys in one rewrite of the file: either all of them land or none does.
// Later entries see the earlier ones, exactly as a sequence of WriteIni calls would.
IniStatus WriteIniEntries(const std::string& file, std::span<const IniEntry> entries);

// The text of the message box shown when the settings file cannot be read: the reason
// followed by " LäsInifil" (UTF-8).
std::string IniReadFailureText(const IniStatus& status);

} // namespace veldrask
