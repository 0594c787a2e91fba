#include "dialogs/StartProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veldrask"));
    veldrask::StartProgram();
    return QApplication::exec();
}
