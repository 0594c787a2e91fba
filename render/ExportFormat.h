// The formats the transcription is exported to, as a file name's extension names them. Free of
// Qt, so that veldrask-cli can check a name without starting the drawing.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace veldrask {

enum class ExportFormat { Png, Svg, Pdf };

// The format that the extension of `path` names (".png", ".svg", ".pdf", letter case ignored);
// nothing for any other name.
inline std::optional<ExportFormat> FormatOfFileName(std::string_view path) {
    struct Extension {
        std::string_view name;
        ExportFormat format;
    };
    static constexpr Extension Extensions[] = {
        {"png", ExportFormat::Png}, {"svg", ExportFormat::Svg}, {"pdf", ExportFormat::Pdf}};
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view extension = name.substr(dot + 1);
    const auto sameLetters = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    };
    for (const Extension& known : Extensions)
        if (std::ranges::equal(extension, known.name, sameLetters))
            return known.format;
    return std::nullopt;
}

} // namespace veldrask
