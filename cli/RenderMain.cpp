// veldrask-render OUT POINTS SETTINGS_FONT [FONT]: draws for veldrask-cli --render, which starts
// it and writes the font codes to its standard input. It needs Qt GUI, which the transcriber
// does without: kept apart, the tool streams in a few MiB whether it draws or not.
// It draws the codes into OUT once its input has ended, in FONT (the locale's encoding) or the
// settings' Tengwar font SETTINGS_FONT (Windows-1252; may be empty) at POINTS points. Messages
// are veldrask-cli's; exit status 0, or 1 after a message.
#include "cli/Render.h"
#include "settings/FileAccess.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace veldrask;

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;

// The most codes it draws: a few hundred pages, whose layout takes a few hundred MiB.
constexpr std::size_t MaxCodes = std::size_t{4} << 20;

void Report(std::string_view what, std::string_view reason) {
    std::fprintf(stderr, "veldrask-cli: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(reason.size()), reason.data());
}

// Standard input up to its end; false after a message when it cannot be read or is too long.
bool ReadCodes(const std::string& file, std::string& codes) {
    char buffer[1 << 16];
    while (true) {
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            Report("standard input", SystemReason(errno));
            return false;
        }
        if (count == 0)
            return true;
        if (codes.size() + static_cast<std::size_t>(count) > MaxCodes) {
            Report(file, "the text is too long to draw (more than " +
                             std::to_string(MaxCodes >> 20) + " MiB of codes)");
            return false;
        }
        codes.append(buffer, static_cast<std::size_t>(count));
    }
}

struct Request {
    std::string file;
    ExportFormat format;
    double points;
    std::string settingsFont;
    std::optional<std::string> font;
};

// The command line veldrask-cli gives it; nothing for any other.
std::optional<Request> RequestOf(int argc, char** argv) {
    if (argc < 4 || argc > 5)
        return std::nullopt;
    const std::string_view points = argv[2];
    Request request{argv[1], {}, 0, argv[3], {}};
    const std::optional<ExportFormat> format = FormatOfFileName(request.file);
    if (!format ||
        std::from_chars(points.data(), points.data() + points.size(), request.points).ec !=
            std::errc())
        return std::nullopt;
    request.format = *format;
    if (argc == 5)
        request.font = argv[4];
    return request;
}

int Run(int argc, char** argv) {
    const std::optional<Request> request = RequestOf(argc, argv);
    if (!request) {
        std::fprintf(stderr, "veldrask-render: started by veldrask-cli --render only\n");
        return Failure;
    }
    const Renderer renderer;
    Renderer::FontFailure fontFailure;
    const std::optional<QFont> font =
        renderer.FontFor(request->font, request->settingsFont, request->points, fontFailure);
    if (!font) {
        Report(fontFailure.family, fontFailure.reason);
        return Failure;
    }
    std::string codes;
    if (!ReadCodes(request->file, codes))
        return Failure;
    const std::string reason = renderer.Draw(request->file, request->format, codes, *font);
    if (reason.empty())
        return Success;
    Report(request->file, reason);
    return Failure;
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
