#include "dialogs/StartProgram.h"

#include "dialogs/frmStartBild.h"
#include "mainwindow/AppState.h"
#include "mainwindow/Form1.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "settings/LoadSettings.h"

namespace veldrask {

void StartProgram() {
    SetWaitCursor();
    auto* splash = new frmStartBild;
    splash->show();
}

Form1* LoadSettingsAndCreateMainWindow() {
    AppState& app = App();
    const IniReader reader(app.iniPath);
    const LoadResult result =
        LoadSettings(app.settings, reader, InstalledFontNames(), TextFontFallback());
    if (!reader.Status()) {
        MessageBox::show(nullptr, QString::fromStdString(IniReadFailureText(reader.Status())));
        app.settingsFileTroubleShown = true;
    }

    // The window's own reading of its keys runs first; the loaded values then win.
    auto* window = new Form1;
    if (result.tengwarPaneSize) {
        window->SetTengwarPanePointSize(*result.tengwarPaneSize);
        window->SetSizeBoxText(FromCp1252(result.sizeBoxText));
    }
    if (result.textPaneSize)
        window->SetInputPanePointSize(*result.textPaneSize);
    if (result.setTengwarPaneFont)
        window->SetTengwarPaneFont(FromCp1252(app.settings.TengwarFont));
    return window;
}

} // namespace veldrask
