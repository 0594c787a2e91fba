// The data files that come with the program (its own Tengwar font, its help): found beside
// an installed program, in the build tree, or where $VELDRASK_DATA_DIR says.
#pragma once

#include <QString>

namespace veldrask {

// The file of the font "Tengwar Veldrask".
inline const QString TengwarVeldraskFile = QStringLiteral("TengwarVeldrask.ttf");

// The full path of the data file `name`, or the empty text when there is none. Looks in
// $VELDRASK_DATA_DIR, then in share/veldrask beside the program's own directory (an
// installation: PREFIX/bin and PREFIX/share/veldrask; veldrask-cli in the build tree), then
// in share/veldrask inside it (the program in the build tree). The drawing program behind
// veldrask-cli --render, in PREFIX/libexec/veldrask, looks two levels up.
QString FindDataFile(const QString& name);

// Makes the program's own Tengwar font available as an application font, so that it counts
// as installed; without its file nothing changes.
void LoadApplicationFonts();

} // namespace veldrask
