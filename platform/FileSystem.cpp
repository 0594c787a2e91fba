#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace veldrask {
namespace {

QStringList overriddenDrives;

// Classic wildcard matching with one backtracking point per '*'.
bool MatchesWildcard(QStringView pattern, QStringView name) {
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool MatchesOnePattern(QStringView pattern, const QString& name) {
    if (MatchesWildcard(pattern, name))
        return true;
    return pattern.endsWith(u".*") && !name.contains(u'.') &&
           MatchesWildcard(pattern.chopped(2), name);
}

QStringList SortedEntries(const QString& path, QDir::Filters filters) {
    QStringList names = QDir(path).entryList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

bool LiesUnder(const QString& path, const QString& directory) {
    if (directory == QDir::rootPath())
        return true;
    return path == directory || path.startsWith(directory + QDir::separator());
}

} // namespace

bool MatchesPattern(const QString& pattern, const QString& name) {
    const auto parts = QStringView(pattern).split(u';', Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(),
                       [&](QStringView part) { return MatchesOnePattern(part.trimmed(), name); });
}

bool IsValidPattern(const QString& pattern) {
    return !pattern.trimmed().isEmpty() && !pattern.contains(QDir::separator()) &&
           !pattern.contains(QChar(0));
}

QStringList MountedDrives() {
    if (!overriddenDrives.isEmpty())
        return overriddenDrives;
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && QFileInfo(root).isDir() && !drives.contains(root))
            drives << root;
    }
    drives.sort();
    return drives;
}

void OverrideMountedDrives(const QStringList& drives) {
    overriddenDrives = drives;
}

QString DriveOf(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    QString best = QDir::rootPath();
    for (const QString& drive : MountedDrives()) {
        if (LiesUnder(clean, QDir::cleanPath(drive)) && drive.size() >= best.size())
            best = drive;
    }
    return best;
}

QString CurrentDirectoryOf(const QString& drive) {
    const QString current = QDir::currentPath();
    return DriveOf(current) == drive ? current : drive;
}

bool IsReadableDirectory(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && QDir(path).exists();
}

QStringList DirectoryChain(const QString& path) {
    QStringList chain;
    QDir dir(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    do {
        chain.prepend(dir.absolutePath());
    } while (dir.cdUp());
    return chain;
}

QStringList Subdirectories(const QString& path) {
    return SortedEntries(path, QDir::Dirs);
}

QStringList MatchingFiles(const QString& path, const QString& pattern) {
    QStringList files = SortedEntries(path, QDir::Files);
    files.removeIf([&](const QString& name) { return !MatchesPattern(pattern, name); });
    return files;
}

QString JoinPath(const QString& directory, const QString& name) {
    if (QDir::isAbsolutePath(name))
        return QDir::toNativeSeparators(name);
    const QString separator = QDir::separator();
    return directory.endsWith(separator) ? directory + name : directory + separator + name;
}

} // namespace veldrask
