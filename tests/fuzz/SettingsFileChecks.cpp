#include "settings/IniFile.h"
#include "settings/LoadSettings.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

namespace veldrask::fuzz {

namespace {

struct Line {
    std::string text;
    std::string end;
    friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> SplitLines(std::string_view file) {
    std::vector<Line> lines;
    while (!file.empty()) {
        const std::size_t newline = file.find('\n');
        std::string_view text = file.substr(0, newline);
        std::string_view end = newline == std::string_view::npos ? "" : "\n";
        if (!end.empty() && !text.empty() && text.back() == '\r')
            text.remove_suffix(1), end = "\r\n";
        lines.push_back({std::string(text), std::string(end)});
        file.remove_prefix(std::min(file.size(), text.size() + end.size()));
    }
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A value as a read gives it back: without surrounding blanks, then without one pair of
// matching quotes, cut to the read limit.
std::string Shaped(std::string_view value) {
    while (!value.empty() && IsBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, IniValueLimit));
}

// Names and values of letters, digits, blanks inside and a few marks: every write of these
// has to succeed.
bool IsPlain(std::string_view name, bool isValue) {
    if (!isValue && (name.empty() || IsBlank(name.front()) || IsBlank(name.back())))
        return false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        const bool letterOrDigit = (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
        if (!letterOrDigit && !(b >= '0' && b <= '9') && c != ' ' && c != '-' && c != '_' &&
            !(isValue && b >= 0x20 && b != 0x7F))
            return false;
    }
    return true;
}

// The section and key of the n-th line that looks like a key, counting from the start.
void PickKeyLine(const std::vector<Line>& lines, std::size_t n, std::string& section,
                 std::string& key) {
    std::string current;
    std::vector<std::pair<std::string, std::string>> keys;
    for (const Line& line : lines) {
        std::string_view text = line.text;
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
        if (!text.empty() && text.front() == '[' && text.find(']') != std::string_view::npos)
            current = text.substr(1, text.find(']') - 1);
        else if (const std::size_t equals = text.find('='); equals != std::string_view::npos)
            keys.emplace_back(current, text.substr(0, equals));
    }
    if (keys.empty())
        return;
    std::tie(section, key) = keys[n % keys.size()];
    auto trim = [](std::string& name) {
        while (!name.empty() && IsBlank(name.back()))
            name.pop_back();
        while (!name.empty() && IsBlank(name.front()))
            name.erase(0, 1);
    };
    trim(section), trim(key);
}

std::string ReadFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Everything but the target line is still there byte for byte: the old and the new file
// differ only in the written key's line, or in lines added for it. A byte-order mark stays in
// front and belongs to no line (the first line of a file that holds only the mark comes after
// it).
std::string CheckUntouched(std::string_view before, std::string_view after,
                           const std::string& section, const std::string& key,
                           const std::string& value) {
    if (before.starts_with(ByteOrderMark)) {
        if (!after.starts_with(ByteOrderMark))
            return "the write lost the byte-order mark";
        before.remove_prefix(ByteOrderMark.size());
        after.remove_prefix(ByteOrderMark.size());
    }
    const std::vector<Line> old = SplitLines(before), now = SplitLines(after);
    // A last line without a line end gets one when a line follows it (after a lone CR
    // that makes a CR LF).
    auto same = [&](std::size_t i, std::size_t j) {
        if (old[i] == now[j])
            return true;
        const std::string written = now[j].text + now[j].end;
        return i + 1 == old.size() && old[i].end.empty() &&
               (written == old[i].text + "\n" || written == old[i].text + "\r\n");
    };
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && same(prefix, prefix))
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           same(old.size() - 1 - suffix, now.size() - 1 - suffix))
        ++suffix;
    const std::vector<Line> removed(old.begin() + prefix, old.end() - suffix);
    const std::vector<Line> added(now.begin() + prefix, now.end() - suffix);
    if (removed.empty() && added.empty())
        return {}; // the key held that value already
    if (removed.size() == 1 && added.size() == 1) {
        const std::size_t equals = removed[0].text.find('=');
        if (equals != std::string::npos &&
            added[0].text == removed[0].text.substr(0, equals + 1) + value)
            return {};
    }
    if (removed.empty() && !added.empty() && added.back().text == key + "=" + value) {
        if (added.size() == 1)
            return {};
        if (added[added.size() - 2].text == "[" + section + "]" &&
            (added.size() == 2 || (added.size() == 3 && added[0].text.empty())))
            return {};
    }
    return "the write changed " + std::to_string(removed.size()) + " line(s) into " +
           std::to_string(added.size());
}

} // namespace

std::string CheckSettingsFile(std::span<const uint8_t> bytes, const std::string& directory) {
    FuzzInput input(bytes);
    const uint8_t choice = input.Byte();
    const uint8_t n = input.Byte();
    std::string section = input.Bytes(input.Byte());
    std::string key = input.Bytes(input.Byte());
    const std::string value = input.Bytes(input.Byte() * 2u);
    const std::span<const uint8_t> rest = input.Rest();
    const std::string before(rest.begin(), rest.end());
    if (choice & 1)
        PickKeyLine(SplitLines(before), n, section, key);

    const std::string path = directory + "/veldrask.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;

    const IniReader reader(path);
    if (!reader.Status())
        return "reading failed: " + reader.Status().message;
    const std::string old = reader.Read(section, key);
    if (old.size() > IniValueLimit)
        return "a read gave " + std::to_string(old.size()) + " bytes";
    Settings settings;
    LoadSettings(settings, reader, {});

    const IniStatus written = WriteIni(path, section, key, value);
    const std::string after = ReadFile(path);
    if (!written) {
        if (after != before)
            return "a refused write changed the file";
        if (IsPlain(section, false) && IsPlain(key, false) && IsPlain(value, true))
            return "a plain write was refused: " + written.message;
        return {};
    }
    IniStatus status;
    const std::string back = ReadIni(path, section, key, &status);
    if (!status)
        return "reading after the write failed: " + status.message;
    if (back != Shaped(value))
        return "wrote \"" + value + "\", read back \"" + back + "\"";
    return CheckUntouched(before, after, section, key, value);
}

} // namespace veldrask::fuzz
