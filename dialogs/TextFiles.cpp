#include "dialogs/TextFiles.h"

#include "engine/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace veldrask {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The bytes up to and including the last line end: what a read stopped midway has fully read.
std::string_view CompleteLines(std::string_view bytes) {
    const auto end = bytes.find_last_of("\r\n");
    return end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
}

} // namespace

std::string LinesWithLineEnds(std::string_view text) {
    std::string lines = CrLfLineEnds(text);
    if (!lines.empty() && !lines.ends_with("\r\n"))
        lines += "\r\n";
    return lines;
}

LoadedText ReadTextFile(const QString& path) {
    // A pipe, socket or device is no text file; opening a pipe would wait for a writer for ever.
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir())
        return {LoadedText::Outcome::CannotOpen, {}};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path), "rb"));
    if (!file)
        return {LoadedText::Outcome::CannotOpen, {}};
    std::string bytes;
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, count);
    if (std::ferror(file.get())) {
        const std::string text = DecodeText(CompleteLines(bytes), TextEncoding::Auto);
        return {LoadedText::Outcome::ReadFailed, LinesWithLineEnds(text)};
    }
    return {LoadedText::Outcome::Loaded, LinesWithLineEnds(DecodeText(bytes, TextEncoding::Auto))};
}

QString SaveTengwarFile(const QString& path, std::string_view codes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(codes.data(), static_cast<qint64>(codes.size()));
    file.write("\r\n", 2);
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace veldrask
