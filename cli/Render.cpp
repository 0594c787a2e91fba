#include "cli/Render.h"

#include "platform/DataFiles.h"
#include "platform/Text.h"
#include "settings/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

namespace veldrask {

namespace {

// Qt wants the program's arguments; ours are parsed already and must not reach it.
int ArgumentCount = 1;
char ProgramName[] = "veldrask-cli";
char* Arguments[] = {ProgramName, nullptr};

const QString OwnFont = FromCp1252(TengwarVeldraskFont);

bool IsInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Qt's notes on its own set-up (no runtime directory and the like) are no business of a
// command-line tool's user: the tool reports its own failures.
void OnlyFatalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "veldrask-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

Renderer::Renderer() {
    qInstallMessageHandler(OnlyFatalMessages);
    // Whatever the session offers, drawing into files needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QGuiApplication>(ArgumentCount, Arguments);
    LoadApplicationFonts();
}

Renderer::~Renderer() = default;

std::optional<QFont> Renderer::FontFor(const std::optional<std::string>& requested,
                                       const std::string& settingsFont, double points,
                                       FontFailure& failure) const {
    QString family = OwnFont;
    if (requested)
        family = QString::fromLocal8Bit(*requested);
    else if (!settingsFont.empty() && IsInstalled(FromCp1252(settingsFont)))
        family = FromCp1252(settingsFont);
    if (!IsInstalled(family)) {
        failure.family = family.toLocal8Bit().toStdString();
        failure.reason = family.compare(OwnFont, Qt::CaseInsensitive) == 0
                             ? "the font's file " + TengwarVeldraskFile.toStdString() +
                                   " is missing from the program's data files"
                             : "font not installed";
        return std::nullopt;
    }
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

std::string Renderer::Draw(const std::string& file, ExportFormat format, const std::string& codes,
                           const QFont& font) const {
    DrawnParts parts;
    parts.tengwarCodes = codes;
    parts.tengwarFont = font;
    return ExportDrawing(QString::fromLocal8Bit(file), format, parts, ExportOptions{})
        .toLocal8Bit()
        .toStdString();
}

} // namespace veldrask
