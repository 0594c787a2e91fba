#include "dialogs/StartProgram.h"

#include "dialogs/SettingsTrouble.h"
#include "dialogs/SplashScreen.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "settings/LoadSettings.h"

namespace veldrask {

void StartProgram() {
    SetWaitCursor();
    auto* splash = new SplashScreen([] {
        MainWindow* mainWindow = LoadSettingsAndCreateMainWindow();
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        mainWindow->show();
        RestoreCursor();
    });
    splash->show();
}

MainWindow* LoadSettingsAndCreateMainWindow() {
    AppState& app = App();
    const IniReader reader(app.iniPath);
    const LoadResult result =
        LoadSettings(app.settings, reader, InstalledFontNames(), TextFontFallback());
    if (!reader.Status())
        ReportSettingsTrouble(nullptr, QString::fromStdString(IniReadFailureText(reader.Status())));

    // The window's own reading of its keys runs first; the loaded values then win.
    auto* window = new MainWindow;
    if (result.tengwarPaneSize) {
        window->setTengwarPanePointSize(*result.tengwarPaneSize);
        window->setSizeBoxText(FromCp1252(result.sizeBoxText));
    }
    if (result.textPaneSize)
        window->setInputPanePointSize(*result.textPaneSize);
    if (result.setTengwarPaneFont)
        window->setTengwarPaneFont(FromCp1252(app.settings.TengwarFont));
    return window;
}

} // namespace veldrask
