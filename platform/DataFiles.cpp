#include "platform/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace veldrask {

QString FindDataFile(const QString& name) {
    QStringList directories;
    const QString fromEnvironment = qEnvironmentVariable("VELDRASK_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        directories.append(fromEnvironment);
    const QDir program(QCoreApplication::applicationDirPath());
    directories.append(program.filePath(QStringLiteral("../share/veldrask")));
    // The drawing program of veldrask-cli --render, in PREFIX/libexec/veldrask.
    directories.append(program.filePath(QStringLiteral("../../share/veldrask")));
    directories.append(program.filePath(QStringLiteral("share/veldrask")));
    for (const QString& directory : directories) {
        const QFileInfo file(QDir(directory).filePath(name));
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return {};
}

void LoadApplicationFonts() {
    const QString font = FindDataFile(TengwarVeldraskFile);
    if (!font.isEmpty())
        QFontDatabase::addApplicationFont(font);
}

} // namespace veldrask
