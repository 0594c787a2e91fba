#include "dialogs/TextFiles.h"

#include "engine/Cp1252.h"
#include "engine/Unicode.h"
#include "settings/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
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

bool HasOnlyCrLf(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n' || (text[at] == '\r' && text.substr(at, 2) != "\r\n"))
            return false;
        else if (text[at] == '\r')
            ++at;
    return true;
}

} // namespace

// A text whose line ends are all CR LF already, as a decoded one mostly is, is not copied.
std::string LinesWithLineEnds(std::string text) {
    std::string lines = HasOnlyCrLf(text) ? std::move(text) : CrLfLineEnds(text);
    if (!lines.empty() && !lines.ends_with("\r\n"))
        lines += "\r\n";
    return lines;
}

LoadedText ReadTextFile(const QString& path) {
    // Only a regular file is a text file: a directory would read as a failure after the input
    // text is gone, and a pipe would wait for a writer for ever.
    OpenedFile opened = OpenForReading(QFile::encodeName(path).toStdString(), FileKind::Regular);
    if (!opened.file)
        return {LoadedText::Outcome::CannotOpen, {}};
    std::unique_ptr<std::FILE, FileCloser> file(fdopen(opened.file.Get(), "rb"));
    if (!file)
        return {LoadedText::Outcome::CannotOpen, {}};
    opened.file.Release();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::max<qint64>(0, QFileInfo(path).size())));
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, count);
    if (std::ferror(file.get())) {
        const std::string text = DecodeText(CompleteLines(bytes), TextEncoding::Auto);
        return {LoadedText::Outcome::ReadFailed, LinesWithLineEnds(text)};
    }
    std::string text = DecodeText(bytes, TextEncoding::Auto);
    std::string().swap(bytes); // before the lines are made, which may need a copy
    return {LoadedText::Outcome::Loaded, LinesWithLineEnds(std::move(text))};
}

std::string TengwarFileBytes(std::string_view codes, TengwarFileForm form) {
    if (form == TengwarFileForm::Unicode)
        return TengwarToUnicodeUtf8(codes) + '\n';
    std::string bytes;
    bytes.reserve(codes.size() + 2);
    bytes.append(codes).append("\r\n");
    return bytes;
}

QString SaveTengwarFile(const QString& path, std::string_view codes, TengwarFileForm form) {
    const std::string target = WriteTarget(QFile::encodeName(path).toStdString());
    // Under the lock no other save of ours is midway, so any copy beside the file is one a
    // killed save left.
    const DirectoryLock lock(target, DirectoryLock::Kind::Exclusive);
    RemoveLeftTemporaryFiles(target);
    return QString::fromLocal8Bit(ReplaceFile(target, TengwarFileBytes(codes, form)));
}

} // namespace veldrask
