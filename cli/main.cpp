// veldrask-cli: transcribes text files or standard input into Tengwar font codes.
#include "cli/CommandLine.h"
#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "engine/Unicode.h"
#include "settings/LoadSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace veldrask;

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

void ReportError(const std::string& message) {
    std::fprintf(stderr, "veldrask-cli: %s\n", message.c_str());
}

std::string DescribeFile(const std::string& name) {
    return name == "-" ? std::string("standard input") : "'" + name + "'";
}

// The whole content of `name` ("-": standard input) as bytes, or nothing when it cannot be
// read; `error` then says why.
std::optional<std::string> ReadWhole(const std::string& name, std::string& error) {
    std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read " + DescribeFile(name) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    std::error_code noSize; // a pipe or a terminal: the buffer grows as it fills
    const auto fileSize = file == stdin ? 0 : std::filesystem::file_size(name, noSize);
    if (!noSize)
        bytes.reserve(fileSize + ChunkSize);
    std::size_t size = 0;
    do {
        bytes.resize(size + ChunkSize);
        size += std::fread(bytes.data() + size, 1, ChunkSize, file);
    } while (size == bytes.size());
    bytes.resize(size);
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    if (file != stdin)
        std::fclose(file);
    if (failed) {
        error = "cannot read " + DescribeFile(name) + ": " + std::strerror(reason);
        return std::nullopt;
    }
    return bytes;
}

// The decoded text of `name`; the raw bytes are gone by the time it is transcribed, so that at
// most two copies of a large text are held at once.
std::optional<std::string> ReadText(const std::string& name, TextEncoding encoding,
                                    std::string& error) {
    const std::optional<std::string> bytes = ReadWhole(name, error);
    if (!bytes)
        return std::nullopt;
    return DecodeText(*bytes, encoding);
}

bool Write(std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

// Writes one text's codes in the chosen form; converts piecewise so that UTF-8 output needs
// no second copy of a large result.
bool WriteCodes(std::string_view codes, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Codes)
        return Write(codes);
    for (std::size_t pos = 0; pos < codes.size(); pos += ChunkSize) {
        const std::string_view piece = codes.substr(pos, ChunkSize);
        std::string utf8 =
            encoding == OutputEncoding::Csur ? TengwarToUnicodeUtf8(piece) : Cp1252ToUtf8(piece);
        std::replace(utf8.begin(), utf8.end(), '\r', '\n');
        if (!Write(utf8))
            return false;
    }
    return Write("\n");
}

// The settings from --ini FILE when given, else from the settings file. A missing settings
// file gives the defaults; a missing --ini FILE is an error, so that a mistyped name cannot
// pass for the defaults. A file that exists but cannot be read is an error either way.
std::optional<Settings> LoadSettingsFor(const CommandLine& options, std::string& error) {
    const std::string file = options.IniFile.value_or(SettingsFilePath());
    if (options.IniFile) {
        std::FILE* stream = std::fopen(file.c_str(), "rb");
        if (stream == nullptr) {
            error = "cannot read settings file '" + file + "': " + std::strerror(errno);
            return std::nullopt;
        }
        std::fclose(stream);
    }
    const IniReader reader(file);
    Settings settings;
    LoadSettings(settings, reader, {}); // fonts do not change the codes
    if (!reader.Status()) {
        error = reader.Status().message;
        return std::nullopt;
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Input and codes are bytes: no line-end translation on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const ParsedCommandLine parsed = ParseCommandLine({argv + 1, argv + argc});
    const CommandLine& options = parsed.Options;
    if (!parsed.Error.empty()) {
        ReportError(parsed.Error + "; usage: " + std::string(UsageLine));
        return 2;
    }
    if (options.Help || options.Version)
        return Write(options.Help ? HelpText : VersionText) && std::fflush(stdout) == 0 ? 0 : 1;

    std::string error;
    std::optional<Settings> settings = LoadSettingsFor(options, error);
    if (!settings) {
        ReportError(error);
        return 1;
    }
    if (options.QuenyaMode)
        settings->QuenyaMode = *options.QuenyaMode;

    int status = 0;
    const std::vector<std::string> standardInput = {"-"};
    for (const std::string& file : options.Files.empty() ? standardInput : options.Files) {
        const std::optional<std::string> text = ReadText(file, options.InputEncoding, error);
        if (!text) {
            ReportError(error);
            status = 1;
            continue;
        }
        if (!WriteCodes(Transcribe(*text, *settings), options.Output)) {
            ReportError(std::string("cannot write to standard output: ") + std::strerror(errno));
            return 1;
        }
    }
    if (std::fflush(stdout) != 0) {
        ReportError(std::string("cannot write to standard output: ") + std::strerror(errno));
        return 1;
    }
    return status;
}
