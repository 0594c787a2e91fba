// The options of veldrask-cli and their parsing.
#pragma once

#include "engine/Cp1252.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldrask {

enum class OutputEncoding { Codes, Utf8, Csur };

// The Tengwar size of --render unless --size gives one.
inline constexpr double DefaultRenderPoints = 24;

struct CommandLine {
    bool Help = false;
    bool Version = false;
    std::optional<std::string> IniFile; // none: the settings file
    std::optional<int16_t> QuenyaMode;  // none: as the settings say
    TextEncoding InputEncoding = TextEncoding::Auto;
    OutputEncoding Output = OutputEncoding::Codes;
    std::vector<std::string> Files; // none: standard input; "-" also names it
    // --render OUT: the transcription drawn into OUT instead of written to standard output.
    std::optional<std::string> RenderFile;
    std::optional<std::string> RenderFont; // none: the settings' Tengwar font, else the own one
    std::optional<double> RenderPoints;    // none: DefaultRenderPoints
};

// A parsed command line, or the reason it is not one (a usage error).
struct ParsedCommandLine {
    CommandLine Options;
    std::string Error; // empty when the command line is usable
};

// Parses the arguments after the program name. Options take their value as the next argument
// or after '='; "--" ends the options.
ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments);

// The one-line synopsis, without a line end.
extern const std::string_view UsageLine;

// What --help prints.
extern const std::string_view HelpText;

// What --version prints.
extern const std::string VersionText;

} // namespace veldrask
