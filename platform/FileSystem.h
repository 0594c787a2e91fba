// The file system as the file dialogs see it: drives (the mounted file systems), directories and
// files matching a pattern. Paths use the platform's separator.
#pragma once

#include <QString>
#include <QStringList>

namespace veldrask {

// True when `name` matches one of the ';'-separated wildcard patterns ('*' any run, '?' one
// character), letter case ignored, so "*.TXT" finds "notes.txt". As on the platform these
// patterns come from, "x.*" also matches a name without an extension.
bool MatchesPattern(const QString& pattern, const QString& name);

// A pattern the file list accepts: not empty and naming no directory.
bool IsValidPattern(const QString& pattern);

// The mount points of the mounted file systems, sorted.
QStringList MountedDrives();

// For tests: MountedDrives returns `drives` from now on; an empty list restores the real ones.
void OverrideMountedDrives(const QStringList& drives);

// The drive (mount point) that holds `path`: the longest mount point it lies under.
QString DriveOf(const QString& path);

// Where the directory list goes when `drive` is chosen: the program's current directory when it
// lies on that drive, otherwise the drive's root.
QString CurrentDirectoryOf(const QString& drive);

// True when the directory's entries can be listed.
bool IsReadableDirectory(const QString& path);

// The directories from the root down to `path`, `path` included, as absolute paths.
QStringList DirectoryChain(const QString& path);

// Names of the directory's subdirectories and of its files matching `pattern`, hidden entries
// left out, sorted without regard to case.
QStringList Subdirectories(const QString& path);
QStringList MatchingFiles(const QString& path, const QString& pattern);

// `directory`, a separator unless it already ends with one, and `name`; a `name` that is a
// full path on its own is taken as it is.
QString JoinPath(const QString& directory, const QString& name);

} // namespace veldrask
