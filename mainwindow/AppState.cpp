#include "mainwindow/AppState.h"

#include "dialogs/SettingsTrouble.h"
#include "settings/SettingsFile.h"

namespace veldrask {

namespace {

AppState FreshAppState() {
    AppState state;
    state.iniPath = SettingsFilePath();
    return state;
}

} // namespace

AppState& App() {
    static AppState state = FreshAppState();
    return state;
}

void ResetApp() {
    App() = FreshAppState();
    ForgetSettingsTrouble();
}

} // namespace veldrask
