#include "dialogs/StartProgram.h"
#include "platform/DataFiles.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veldrask"));
    veldrask::LoadApplicationFonts();
    veldrask::StartProgram();
    return QApplication::exec();
}
