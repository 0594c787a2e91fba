#include "platform/Application.h"

#include "Version.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

namespace veldrask {

namespace {

constexpr std::string_view HelpText =
    R"(usage: veldrask [Qt options]
       veldrask --help | --version

Opens the Veldrask window: type or load a text in the Latin alphabet and see it transcribed
into the codes of a Tengwar font, shown in that font.

  --help     show this help and exit
  --version  show the version and exit

Qt's own options, such as -platform NAME, -display NAME or -style NAME, are passed on to Qt.
The settings are kept in $VELDRASK_INI when it is set, else in
$XDG_CONFIG_HOME/veldrask/veldrask.ini (~/.config/veldrask/veldrask.ini).
)";

int Print(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

std::optional<int> AnswerInformationOptions(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version")
            return Print("veldrask " + std::string(Version) + "\n");
        if (argument == "--help")
            return Print(HelpText);
    }
    return std::nullopt;
}

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("Veldrask"));
    QApplication::setApplicationVersion(QString::fromLatin1(Version));
    QApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
}

} // namespace veldrask
