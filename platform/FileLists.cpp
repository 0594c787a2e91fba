#include "platform/FileLists.h"

#include "platform/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace veldrask {
namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPerLevel = 10;

// Indents each entry, icon and all, by its depth below the root.
class IndentingDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + index.data(DepthRole).toInt() * IndentPerLevel);
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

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
    setItemDelegate(new IndentingDelegate(this));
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
    for (int depth = 0; depth < chain.size(); ++depth)
        addEntry(openIcon, DisplayName(chain[depth]), chain[depth], depth);
    setCurrentRow(count() - 1);
    for (const QString& name : Subdirectories(absolute))
        addEntry(closedIcon, name, QDir(absolute).filePath(name), int(chain.size()));
    emit pathChanged(currentPath);
    return true;
}

void DirectoryList::addEntry(const QIcon& icon, const QString& name, const QString& path,
                             int depth) {
    auto* entry = new QListWidgetItem(icon, name, this);
    entry->setData(PathRole, path);
    entry->setData(DepthRole, depth);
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
