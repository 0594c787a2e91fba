#include "dialogs/StartProgram.h"
#include "platform/Application.h"
#include "platform/DataFiles.h"
#include "platform/Fonts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = veldrask::AnswerInformationOptions(argc, argv))
        return *status;
    QApplication application(argc, argv);
    veldrask::SetApplicationIdentity();
    veldrask::LoadApplicationFonts();
    veldrask::UseTextFontStandIn();
    veldrask::StartProgram();
    return QApplication::exec();
}
