#include "platform/Fonts.h"

#include "platform/Text.h"

#include <QFontDatabase>
#include <QStringList>

namespace veldrask {

std::vector<std::string> InstalledFontNames() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(ToCp1252(family));
    return names;
}

} // namespace veldrask
