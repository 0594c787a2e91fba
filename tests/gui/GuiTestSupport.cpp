#include "gui/GuiTestSupport.h"

#include "mainwindow/AppState.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace veldrask::test {

bool LoadFixtureFonts() {
    const QDir dir(QString::fromLocal8Bit(qgetenv("VELDRASK_FIXTURE_FONTS")));
    bool loaded = true;
    for (const char* file : {"TengwarQuenya.ttf", "TengwarSindarin.ttf"})
        loaded &= QFontDatabase::addApplicationFont(dir.filePath(QString::fromLatin1(file))) >= 0;
    return loaded;
}

FreshState::FreshState() {
    ResetApp();
    App().iniPath = dir_.filePath(QStringLiteral("veldrask.ini")).toStdString();
    MessageBox::clear();
}

const std::string& FreshState::iniPath() const {
    return App().iniPath;
}

void FreshState::writeIni(std::string_view content) const {
    QFile file(QString::fromStdString(App().iniPath));
    if (file.open(QIODevice::WriteOnly))
        file.write(content.data(), static_cast<qint64>(content.size()));
}

std::string FreshState::readIni() const {
    QFile file(QString::fromStdString(App().iniPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace veldrask::test
