// The drive, directory and file lists of the file dialogs.
#pragma once

#include <QComboBox>
#include <QListWidget>

namespace veldrask {

// The mounted file systems; shows one as the current drive.
class DriveList : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const { return currentText(); }
    // Shows the drive that holds `path`, without emitting driveChanged.
    void showDriveOf(const QString& path);

  signals:
    // The user chose another drive.
    void driveChanged(const QString& drive);
};

// The path from the root down to the current directory, then that directory's subdirectories,
// each indented by its depth. A double click or Enter opens the entry.
class DirectoryList : public QListWidget {
    Q_OBJECT
  public:
    explicit DirectoryList(QWidget* parent = nullptr);
    QString path() const { return currentPath; }
    // Moves to `path` and emits pathChanged; false, and nothing changes, when the directory
    // cannot be read.
    bool setPath(const QString& path);

  signals:
    void pathChanged(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void open(QListWidgetItem* item);
    void addEntry(const QIcon& icon, const QString& name, const QString& path, int depth);
    QString currentPath;
};

// The files of a directory whose names match the pattern.
class FileList : public QListWidget {
    Q_OBJECT
  public:
    explicit FileList(QWidget* parent = nullptr);
    QString pattern() const { return currentPattern; }
    QString directory() const { return currentDirectory; }
    // False, and the pattern stays, when the list rejects `pattern`.
    bool setPattern(const QString& pattern);
    void setDirectory(const QString& directory);
    QStringList fileNames() const;

  private:
    void refresh();
    QString currentPattern = QStringLiteral("*.*");
    QString currentDirectory;
};

} // namespace veldrask
