#include "cli/CommandLine.h"

#include "Version.h"

#include <algorithm>
#include <charconv>

namespace veldrask {

const std::string_view UsageLine =
    "veldrask-cli [--ini FILE] [--mode quenya|beleriand] "
    "[--input-encoding auto|cp1252|utf-8] [--output-encoding codes|utf-8|csur] "
    "[--render OUT [--font NAME] [--size PT]] [FILE...]";

const std::string_view HelpText =
    R"(usage: veldrask-cli [--ini FILE] [--mode quenya|beleriand]
                    [--input-encoding auto|cp1252|utf-8] [--output-encoding codes|utf-8|csur]
                    [FILE...]
       veldrask-cli [--ini FILE] [--mode quenya|beleriand]
                    [--input-encoding auto|cp1252|utf-8]
                    --render OUT [--font NAME] [--size PT] [FILE...]
       veldrask-cli --help | --version

Transcribes text into the character codes of a Tengwar font.

Each FILE is transcribed as one whole text and the results are written one after the other to
standard output; without FILE (or with "-") standard input is read. With --render the
transcription is drawn instead, every FILE's lines one after the other, into the picture or
document OUT; no display is needed.

  --ini FILE             read the settings from FILE instead of the settings file
                         ($VELDRASK_INI, else $XDG_CONFIG_HOME/veldrask/veldrask.ini)
  --mode MODE            quenya or beleriand; overrides the mode of the settings
  --input-encoding ENC   auto (default): UTF-8 when the input is valid UTF-8, else
                         Windows-1252; cp1252; utf-8
  --output-encoding ENC  codes (default): the font codes as bytes, nothing added;
                         utf-8: each code as its Windows-1252 character in UTF-8, line
                         breaks as newlines and a final newline after each text;
                         csur: the same, with the Tengwar as Unicode text in the
                         ConScript registry's Tengwar block (U+E000 to U+E07F)
  --render OUT           draw the transcription into OUT, in the format its name ends in:
                         .png (300 dpi), .svg (the glyphs as outlines) or .pdf (pages
                         with the font embedded); an existing OUT is replaced only once
                         the new one is written whole
  --font NAME            the Tengwar font to draw in (default: the settings' Tengwar font
                         when it is installed, else Tengwar Veldrask, which comes with
                         the program)
  --size PT              the Tengwar size in points, from 1 to 1000 (default 24)
  --help                 show this help
  --version              show the version

Exit status: 0 success, 1 a file could not be read, transcribed, drawn or written, or the font
is not installed, 2 usage error (an unknown option or value, or a name for OUT that does not
end in .png, .svg or .pdf).
)";

const std::string VersionText = "veldrask-cli " + std::string(Version) + "\n";

namespace {

template <typename T> struct Choice {
    std::string_view Name;
    T Value;
};

constexpr Choice<int16_t> Modes[] = {{"quenya", 1}, {"beleriand", 0}};
constexpr Choice<TextEncoding> InputEncodings[] = {
    {"auto", TextEncoding::Auto}, {"cp1252", TextEncoding::Cp1252}, {"utf-8", TextEncoding::Utf8}};
constexpr Choice<OutputEncoding> OutputEncodings[] = {{"codes", OutputEncoding::Codes},
                                                      {"utf-8", OutputEncoding::Utf8},
                                                      {"csur", OutputEncoding::Csur}};

template <typename T, typename Field, std::size_t N>
bool Choose(Field& field, const Choice<T> (&choices)[N], std::string_view name) {
    const auto* found =
        std::find_if(std::begin(choices), std::end(choices),
                     [name](const Choice<T>& choice) { return choice.Name == name; });
    if (found == std::end(choices))
        return false;
    field = found->Value;
    return true;
}

constexpr double MinimumPoints = 1, MaximumPoints = 1000;

bool ChoosePoints(std::optional<double>& points, std::string_view value) {
    double parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error != std::errc() || end != value.data() + value.size() || !(parsed >= MinimumPoints) ||
        parsed > MaximumPoints)
        return false;
    points = parsed;
    return true;
}

struct Option {
    std::string_view Name;
    bool (*Apply)(CommandLine& options, std::string_view value); // false: value not accepted
};

const Option Options[] = {
    {"--ini",
     [](CommandLine& options, std::string_view value) {
         options.IniFile = std::string(value);
         return !value.empty();
     }},
    {"--mode", [](CommandLine& options,
                  std::string_view value) { return Choose(options.QuenyaMode, Modes, value); }},
    {"--input-encoding",
     [](CommandLine& options, std::string_view value) {
         return Choose(options.InputEncoding, InputEncodings, value);
     }},
    {"--output-encoding",
     [](CommandLine& options, std::string_view value) {
         return Choose(options.Output, OutputEncodings, value);
     }},
    {"--render",
     [](CommandLine& options, std::string_view value) {
         options.RenderFile = std::string(value);
         return !value.empty();
     }},
    {"--font",
     [](CommandLine& options, std::string_view value) {
         options.RenderFont = std::string(value);
         return !value.empty();
     }},
    {"--size", [](CommandLine& options,
                  std::string_view value) { return ChoosePoints(options.RenderPoints, value); }},
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace

ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments) {
    ParsedCommandLine parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            parsed.Options.Files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "--version") {
            parsed.Options.Help = argument == "--help";
            parsed.Options.Version = !parsed.Options.Help;
            return parsed;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const auto* option = std::find_if(std::begin(Options), std::end(Options),
                                          [name](const Option& o) { return o.Name == name; });
        if (option == std::end(Options)) {
            parsed.Error = "unknown option " + Quoted(name);
            return parsed;
        }
        if (equals == std::string_view::npos && i + 1 == arguments.size()) {
            parsed.Error = "option " + Quoted(name) + " needs a value";
            return parsed;
        }
        const std::string_view value =
            equals == std::string_view::npos ? arguments[++i] : argument.substr(equals + 1);
        if (!option->Apply(parsed.Options, value)) {
            parsed.Error = "invalid value " + Quoted(value) + " for option " + Quoted(name);
            return parsed;
        }
    }
    // The drawing options say nothing without --render: a command line with them alone is
    // surely missing it.
    const CommandLine& options = parsed.Options;
    if (!options.RenderFile && (options.RenderFont || options.RenderPoints))
        parsed.Error = "option " + Quoted(options.RenderFont ? "--font" : "--size") + " needs " +
                       Quoted("--render");
    // A drawing has no encoding: asking for one means something else was meant.
    if (options.RenderFile && options.Output != OutputEncoding::Codes)
        parsed.Error = "option '--output-encoding' does not go with '--render'";
    return parsed;
}

} // namespace veldrask
