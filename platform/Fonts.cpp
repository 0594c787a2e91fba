#include "platform/Fonts.h"

#include "platform/Text.h"
#include "settings/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace veldrask {

std::vector<std::string> InstalledFontNames() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(ToCp1252(family));
    return names;
}

std::string TextFontFallback() {
    const std::string design(DefaultTextFont);
    if (IsFontInstalledExactly(InstalledFontNames(), design))
        return design;
    return ToCp1252(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

} // namespace veldrask
