// veldrask-cli: transcribes text files or standard input into Tengwar font codes. The input
// streams: each piece read is decoded and transcribed up to its last reset point, and its codes
// are written at once, so memory stays small whatever the input's size. With --render the codes
// stream into the drawing program instead, which draws them into the file named.
#include "cli/CommandLine.h"
#include "cli/RenderHelper.h"
#include "engine/Cp1252.h"
#include "engine/StreamTranscriber.h"
#include "engine/Unicode.h"
#include "render/ExportFormat.h"
#include "settings/FileAccess.h"
#include "settings/LoadSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace veldrask;

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int UsageError = 2;

// A piece of input is up to this much: large enough that the engine's set-up for each piece
// does not count, small enough that the buffers stay a few MiB.
constexpr std::size_t ReadSize = std::size_t{1} << 20;

constexpr std::string_view StandardInputName = "standard input";
constexpr std::string_view StandardOutputName = "standard output";

// "veldrask-cli: WHAT: REASON", the one form of every message about a file.
void Report(std::string_view what, std::string_view reason) {
    std::fprintf(stderr, "veldrask-cli: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(reason.size()), reason.data());
}

std::string_view NameOf(const std::string& file) {
    return file == "-" ? StandardInputName : std::string_view(file);
}

// Standard output, or the drawing program's input, written as each piece's codes are ready.
class Output {
  public:
    Output() = default;
    explicit Output(int file) : file_(file) {}

    bool Write(std::string_view bytes) {
        if (!bytes.empty())
            last_ = bytes.back();
        while (!bytes.empty()) {
            const ssize_t written = write(file_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                error_ = errno;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    // A reader that went away (`veldrask-cli | head` where SIGPIPE is ignored, or a drawing
    // program that stopped after its message) is no error to tell anyone about: like any
    // filter, the tool just stops.
    void ReportFailure() const {
        if (error_ != EPIPE)
            Report(StandardOutputName, SystemReason(error_));
    }

    // The last byte written, or none.
    std::optional<char> Last() const { return last_; }

  private:
    int file_ = STDOUT_FILENO;
    int error_ = 0;
    std::optional<char> last_;
};

// The UTF-8 form of every code, a line break as a newline.
const std::array<std::string, 256>& Utf8OfCodes() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> utf8;
        for (int code = 0; code < 256; ++code)
            utf8[code] =
                code == '\r' ? "\n" : Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
        return utf8;
    }();
    return table;
}

// The codes in the chosen form; codes map one by one, so each piece converts on its own.
std::string_view Encoded(std::string_view codes, OutputEncoding encoding, std::string& buffer) {
    switch (encoding) {
    case OutputEncoding::Codes:
        return codes;
    case OutputEncoding::Csur:
        buffer = TengwarToUnicodeUtf8(codes);
        return buffer;
    case OutputEncoding::Utf8:
        break;
    }
    const auto& utf8 = Utf8OfCodes();
    buffer.clear();
    for (const char code : codes)
        buffer += utf8[static_cast<unsigned char>(code)];
    return buffer;
}

// Whether more input can be read at once, so that a piece is not cut short just because a pipe
// delivers a little at a time; a terminal or a slow writer gets its codes as soon as it pauses.
bool MoreWaiting(int input) {
    pollfd waiting{input, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0;
}

enum class Outcome { Transcribed, InputFailed, OutputFailed };

// Transcribes one input after the other, with buffers read and written again for each piece.
class Transcription {
  public:
    Transcription(const CommandLine& options, const Settings& settings, Output& output)
        : options_(options), settings_(settings), output_(output) {}

    // Out of memory ends this input only, with what it had written so far.
    Outcome Run(const std::string& file) {
        try {
            return Stream(file);
        } catch (const std::bad_alloc&) {
            codes_ = {};
            encoded_ = {};
            Report(NameOf(file), SystemReason(ENOMEM));
            return Outcome::InputFailed;
        }
    }

  private:
    bool WriteCodes() {
        const bool written = output_.Write(Encoded(codes_, options_.Output, encoded_));
        codes_.clear();
        return written;
    }

    Outcome Stream(const std::string& file) {
        OpenedFile opened;
        if (file != "-") {
            opened = OpenForReading(file, FileKind::AnyButDirectory);
            if (!opened.file) {
                Report(NameOf(file), opened.reason);
                return Outcome::InputFailed;
            }
        }
        const int input = file == "-" ? STDIN_FILENO : opened.file.Get();
        StreamTranscriber stream(settings_, options_.InputEncoding);
        for (bool ended = false; !ended;) {
            std::size_t filled = 0;
            do {
                const ssize_t count = read(input, buffer_.get() + filled, ReadSize - filled);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0) {
                    Report(NameOf(file), SystemReason(errno));
                    return Outcome::InputFailed;
                }
                ended = count == 0;
                filled += static_cast<std::size_t>(count);
            } while (!ended && filled < ReadSize && MoreWaiting(input));
            const bool transcribed =
                stream.Add({buffer_.get(), filled}, codes_) && (!ended || stream.Finish(codes_));
            if (!WriteCodes())
                return Outcome::OutputFailed;
            if (!transcribed) {
                Report(NameOf(file), stream.Failure());
                return Outcome::InputFailed;
            }
        }
        if (options_.Output != OutputEncoding::Codes && !output_.Write("\n"))
            return Outcome::OutputFailed;
        return Outcome::Transcribed;
    }

    const CommandLine& options_;
    const Settings& settings_;
    Output& output_;
    std::unique_ptr<char[]> buffer_{new char[ReadSize]}; // not zero-filled: read() fills it
    std::string codes_;
    std::string encoded_;
};

struct LoadedSettings {
    Settings settings;
    std::string tengwarFont; // as the file names it, installed or not
};

// The settings from --ini FILE when given, else from the settings file. A missing settings
// file gives the defaults; a missing --ini FILE is an error, so that a mistyped name cannot
// pass for the defaults. A file that exists but cannot be read is an error either way.
std::optional<LoadedSettings> LoadSettingsFor(const CommandLine& options) {
    const std::string file = options.IniFile.value_or(SettingsFilePath());
    if (options.IniFile) {
        if (const OpenedFile opened = OpenForReading(file, FileKind::Regular); !opened.file) {
            Report(file, opened.reason);
            return std::nullopt;
        }
    }
    const IniReader reader(file);
    LoadedSettings loaded;
    LoadSettings(loaded.settings, reader, {}); // fonts do not change the codes
    loaded.tengwarFont = ReadSettingText(reader, SettingKey::TengwarFont);
    if (!reader.Status()) {
        Report(reader.Status().file, reader.Status().reason);
        return std::nullopt;
    }
    if (options.QuenyaMode)
        loaded.settings.QuenyaMode = *options.QuenyaMode;
    return loaded;
}

// Transcribes every file, or standard input, through `output`. Success unless a file failed;
// the other files still get their turn.
int TranscribeAll(const CommandLine& options, const Settings& settings, Output& output) {
    int status = Success;
    Transcription transcription(options, settings, output);
    const std::vector<std::string> standardInput = {"-"};
    for (const std::string& file : options.Files.empty() ? standardInput : options.Files) {
        switch (transcription.Run(file)) {
        case Outcome::Transcribed:
            break;
        case Outcome::InputFailed:
            status = Failure;
            break;
        case Outcome::OutputFailed:
            output.ReportFailure();
            return Failure;
        }
    }
    return status;
}

// --render OUT: every file's codes, each text starting on a line of its own, streamed into the
// drawing program. OUT is left alone unless every file was transcribed.
int Render(const CommandLine& options) {
    const std::optional<LoadedSettings> loaded = LoadSettingsFor(options);
    if (!loaded)
        return Failure;
    RenderHelper helper;
    if (!helper.Start(*options.RenderFile, options.RenderPoints.value_or(DefaultRenderPoints),
                      loaded->tengwarFont, options.RenderFont))
        return Failure;
    CommandLine asCodes = options;
    asCodes.Output = OutputEncoding::Codes;
    Output output(helper.Input());
    Transcription transcription(asCodes, loaded->settings, output);
    const std::vector<std::string> standardInput = {"-"};
    for (const std::string& file : options.Files.empty() ? standardInput : options.Files) {
        const bool separated = !output.Last() || *output.Last() == '\r' || output.Write("\r");
        const Outcome outcome = separated ? transcription.Run(file) : Outcome::OutputFailed;
        if (outcome == Outcome::InputFailed) {
            helper.Abandon();
            return Failure;
        }
        if (outcome == Outcome::OutputFailed) {
            output.ReportFailure();
            return helper.Abandon();
        }
    }
    return helper.Finish();
}

int Run(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine({argv + 1, argv + argc});
    const CommandLine& options = parsed.Options;
    if (!parsed.Error.empty()) {
        std::fprintf(stderr, "veldrask-cli: %s; usage: %.*s\n", parsed.Error.c_str(),
                     static_cast<int>(UsageLine.size()), UsageLine.data());
        return UsageError;
    }
    Output output;
    if (options.Help || options.Version) {
        if (output.Write(options.Help ? HelpText : VersionText))
            return Success;
        output.ReportFailure();
        return Failure;
    }
    if (options.RenderFile) {
        if (!FormatOfFileName(*options.RenderFile)) {
            std::fprintf(stderr,
                         "veldrask-cli: %s: the name for --render must end in .png, .svg or "
                         ".pdf; usage: %.*s\n",
                         options.RenderFile->c_str(), static_cast<int>(UsageLine.size()),
                         UsageLine.data());
            return UsageError;
        }
        return Render(options);
    }
    const std::optional<LoadedSettings> loaded = LoadSettingsFor(options);
    if (!loaded)
        return Failure;
    return TranscribeAll(options, loaded->settings, output);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "veldrask-cli: %s\n", SystemReason(ENOMEM).c_str());
        return Failure;
    }
}
