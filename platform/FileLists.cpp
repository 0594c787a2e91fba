#include "platform/FileLists.h"

#include "platform/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>

namespace veldrask {
namespace {

constexpr int PathRole = Qt::UserRole;

QString DisplayName(const QString& path) {
    const QString name = QDir(path).dirName();
    return name.isEmpty() ? path : name;
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    addItems(MountedDrives());
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

void DriveList::showDriveOf(const QString& path) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(findText(DriveOf(path)));
}

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::open);
}

bool DirectoryList::setPath(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (!IsReadableDirectory(absolute))
        return false;
    currentPath = QDir::toNativeSeparators(absolute);
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList chain = DirectoryChain(absolute);
    QString indent;
    for (const QString& directory : chain) {
        auto* item = new QListWidgetItem(openIcon, indent + DisplayName(directory), this);
        item->setData(PathRole, directory);
        indent += QStringLiteral("  ");
    }
    setCurrentRow(count() - 1);
    for (const QString& name : Subdirectories(absolute)) {
        auto* item = new QListWidgetItem(closedIcon, indent + name, this);
        item->setData(PathRole, QDir(absolute).filePath(name));
    }
    emit pathChanged(currentPath);
    return true;
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryList::open(QListWidgetItem* item) {
    if (!setPath(item->data(PathRole).toString()))
        QApplication::beep();
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

bool FileList::setPattern(const QString& pattern) {
    if (!IsValidPattern(pattern))
        return false;
    currentPattern = pattern;
    refresh();
    return true;
}

void FileList::setDirectory(const QString& directory) {
    currentDirectory = directory;
    refresh();
}

QStringList FileList::fileNames() const {
    QStringList names;
    for (int row = 0; row < count(); ++row)
        names << item(row)->text();
    return names;
}

void FileList::refresh() {
    const QSignalBlocker blocker(this);
    clear();
    if (!currentDirectory.isEmpty())
        addItems(MatchingFiles(currentDirectory, currentPattern));
}

} // namespace veldrask
