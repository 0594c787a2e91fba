#include "settings/IniFile.h"

#include "settings/FileAccess.h"
#include "settings/TextCase.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace veldrask {

namespace fs = std::filesystem;

namespace {

IniStatus ReadFailure(const std::string& file, std::string reason) {
    return IniStatus::FileFailure("Cannot read", file, std::move(reason));
}

IniStatus WriteFailure(const std::string& file, std::string reason) {
    return IniStatus::FileFailure("Cannot write", file, std::move(reason));
}

// Creates the directory the file goes into, when it is missing; returns "" or the reason.
std::string CreateDirectoryOf(const std::string& target) {
    const fs::path directory = fs::path(target).parent_path();
    std::error_code error;
    if (directory.empty() || fs::is_directory(directory))
        return {};
    fs::create_directories(directory, error);
    return error ? "cannot create the directory: " + error.message() : std::string();
}

// ---- The lines of a profile file ----

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view CleanValue(std::string_view raw) {
    std::string_view value = Trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value.substr(0, IniValueLimit);
}

struct Line {
    std::string text; // without its line end
    std::string end;  // "\r\n", "\n", or "" for a last line without one
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            lines.push_back({std::string(text), ""});
            break;
        }
        const bool crlf = newline > 0 && text[newline - 1] == '\r';
        lines.push_back(
            {std::string(text.substr(0, crlf ? newline - 1 : newline)), crlf ? "\r\n" : "\n"});
        text.remove_prefix(newline + 1);
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;      // section or key name, trimmed
    std::size_t valueStart = 0; // key lines: where the value begins in the line
};

ParsedLine ParseLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return {};
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos)
            return {};
        return {LineKind::Section, Trim(trimmed.substr(1, close - 1))};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    const std::string_view name = Trim(line.substr(0, equals));
    if (name.empty())
        return {};
    return {LineKind::Key, name, equals + 1};
}

bool IsSection(std::string_view line, std::string_view section) {
    const ParsedLine parsed = ParseLine(line);
    return parsed.kind == LineKind::Section && EqualsIgnoringCase(parsed.name, section);
}

// Editors that save as UTF-8 may put a byte-order mark before the first line: it is kept in
// the file but is no part of the first line's name.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view ByteOrderMarkOf(std::string_view text) {
    return text.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark : std::string_view();
}

std::string_view FindValue(std::string_view text, std::string_view section, std::string_view key) {
    text.remove_prefix(ByteOrderMarkOf(text).size());
    bool inSection = false;
    bool sectionSeen = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const ParsedLine parsed = ParseLine(line);
        if (parsed.kind == LineKind::Section) {
            if (sectionSeen)
                return {}; // only the first section of that name counts
            inSection = EqualsIgnoringCase(parsed.name, section);
            sectionSeen = inSection;
        } else if (inSection && parsed.kind == LineKind::Key &&
                   EqualsIgnoringCase(parsed.name, key)) {
            return CleanValue(line.substr(parsed.valueStart));
        }
    }
    return {};
}

std::string LineEndOf(const std::vector<Line>& lines) {
    for (const Line& line : lines)
        if (!line.end.empty())
            return line.end;
    return "\n";
}

void SetValue(std::vector<Line>& lines, const IniEntry& entry, const std::string& end) {
    const std::string keyLine = std::string(entry.key) + "=" + std::string(entry.value);
    std::size_t i = 0;
    while (i < lines.size() && !IsSection(lines[i].text, entry.section))
        ++i;
    if (i == lines.size()) {
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = end;
        if (!lines.empty() && !Trim(lines.back().text).empty())
            lines.push_back({"", end});
        lines.push_back({"[" + std::string(entry.section) + "]", end});
        lines.push_back({keyLine, end});
        return;
    }
    std::size_t lastFilled = i;
    for (++i; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section)
            break;
        if (parsed.kind == LineKind::Key && EqualsIgnoringCase(parsed.name, entry.key)) {
            lines[i].text.replace(parsed.valueStart, std::string::npos, entry.value);
            return;
        }
        if (!Trim(lines[i].text).empty())
            lastFilled = i;
    }
    if (lines[lastFilled].end.empty())
        lines[lastFilled].end = end;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastFilled) + 1, {keyLine, end});
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would change the file's structure are refused rather than written.
std::string InvalidEntryReason(const IniEntry& entry) {
    if (Trim(entry.section).empty() || Trim(entry.key).empty())
        return "empty section or key name";
    if (HasLineBreak(entry.section) || HasLineBreak(entry.key) || HasLineBreak(entry.value))
        return "line break in [" + std::string(entry.section) + "] " + std::string(entry.key);
    if (entry.section.find(']') != std::string_view::npos ||
        entry.key.find('=') != std::string_view::npos || Trim(entry.section) != entry.section ||
        Trim(entry.key) != entry.key ||
        ParseLine(std::string(entry.key) + "=").kind != LineKind::Key)
        return "unusable name [" + std::string(entry.section) + "] " + std::string(entry.key);
    return {};
}

} // namespace

IniReader::IniReader(const std::string& file) {
    const DirectoryLock lock(file, DirectoryLock::Kind::Shared);
    WholeFile whole = ReadWholeFile(file);
    if (whole.outcome == WholeFile::Outcome::Read)
        text_ = std::move(whole.bytes);
    else if (whole.outcome != WholeFile::Outcome::Missing)
        status_ = ReadFailure(file, whole.reason);
}

std::string IniReader::Read(std::string_view section, std::string_view key) const {
    return std::string(FindValue(text_, section, key));
}

std::string ReadIni(const std::string& file, std::string_view section, std::string_view key,
                    IniStatus* status) {
    const IniReader reader(file);
    if (status)
        *status = reader.Status();
    return reader.Read(section, key);
}

IniStatus WriteIni(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value) {
    const IniEntry entry{section, key, value};
    return WriteIniEntries(file, std::span(&entry, 1));
}

IniStatus WriteIniEntries(const std::string& file, std::span<const IniEntry> entries) {
    for (const IniEntry& entry : entries)
        if (const std::string reason = InvalidEntryReason(entry); !reason.empty())
            return WriteFailure(file, reason);
    const std::string target = WriteTarget(file);
    if (const std::string reason = CreateDirectoryOf(target); !reason.empty())
        return WriteFailure(file, reason);
    // Read, change and replace under one lock, so that a second program's write between our
    // read and our replacement cannot be lost.
    const DirectoryLock lock(target, DirectoryLock::Kind::Exclusive);
    WholeFile old = ReadWholeFile(target);
    if (old.outcome != WholeFile::Outcome::Read && old.outcome != WholeFile::Outcome::Missing)
        return WriteFailure(file, old.reason);
    std::string text = std::move(old.bytes);
    const std::string byteOrderMark(ByteOrderMarkOf(text));
    std::vector<Line> lines = SplitLines(std::string_view(text).substr(byteOrderMark.size()));
    const std::string end = LineEndOf(lines);
    for (const IniEntry& entry : entries)
        SetValue(lines, entry, end);
    text = byteOrderMark;
    for (const Line& line : lines)
        text += line.text + line.end;
    RemoveLeftTemporaryFiles(target);
    if (const std::string reason = ReplaceFile(target, text); !reason.empty())
        return WriteFailure(file, reason);
    return {};
}

std::string IniReadFailureText(const IniStatus& status) {
    return status.message + " L\xC3\xA4sInifil";
}

} // namespace veldrask
