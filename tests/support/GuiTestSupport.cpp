#include "support/GuiTestSupport.h"

#include "mainwindow/AppState.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

QString Choose(QWidget& window, const QString& control, std::function<void(QDialog*)> drive) {
    QString dialogName;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogName = dialog->objectName();
        drive(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    if (auto* item = window.findChild<QAction*>(control))
        item->trigger();
    else
        Find<QAbstractButton>(&window, control)->click();
    return dialogName;
}

void TypeNameAndOk(QDialog* dialog, const QString& name) {
    Find<QLineEdit>(dialog, "Text1")->setText(name);
    Find<QPushButton>(dialog, "cmdOK")->click();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString OrdinaryFont() {
    for (const std::string& name : InstalledFontNames())
        if (FromCp1252(name).left(7).toLower() != "tengwar")
            return FromCp1252(name);
    return {};
}

Keys WrittenKeys(const std::string& file) {
    Keys keys;
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly))
        return keys;
    QString section;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QString line = FromCp1252(raw.trimmed().toStdString());
        if (line.startsWith('['))
            section = line.mid(1, line.indexOf(']') - 1);
        else if (const qsizetype equals = line.indexOf('='); equals > 0)
            keys[section + '/' + line.left(equals)] =
                FromCp1252(raw.mid(raw.indexOf('=') + 1).toStdString());
    }
    return keys;
}

} // namespace veldrask::test
