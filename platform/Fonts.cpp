#include "platform/Fonts.h"

#include "platform/Text.h"
#include "settings/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace veldrask {

namespace {

const QString DefaultTextFamily = FromCp1252(DefaultTextFont);

bool HasStandIn() {
    return !QFontDatabase::families().contains(DefaultTextFamily) &&
           QFont::substitutes(DefaultTextFamily).contains(FromCp1252(TextFontStandIn),
                                                          Qt::CaseInsensitive);
}

} // namespace

bool UseTextFontStandIn() {
    const QStringList families = QFontDatabase::families();
    if (families.contains(DefaultTextFamily))
        return true;
    const QString standIn = FromCp1252(TextFontStandIn);
    if (!families.contains(standIn))
        return false;
    QFont::insertSubstitution(DefaultTextFamily, standIn);
    return true;
}

std::vector<std::string> InstalledFontNames() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(ToCp1252(family));
    if (HasStandIn())
        names.emplace_back(DefaultTextFont);
    return names;
}

std::string TextFontFallback() {
    const std::string design(DefaultTextFont);
    if (IsFontInstalledExactly(InstalledFontNames(), design))
        return design;
    return ToCp1252(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

} // namespace veldrask
