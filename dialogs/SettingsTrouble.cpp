#include "dialogs/SettingsTrouble.h"

#include "platform/MessageBox.h"

#include <utility>

namespace veldrask {

namespace {

bool troubleTold = false;

} // namespace

void ReportSettingsTrouble(QWidget* parent, const QString& text) {
    if (!std::exchange(troubleTold, true))
        MessageBox::show(parent, text);
}

void ReportUnsavedSettings(QWidget* parent, const std::string& reason) {
    ReportSettingsTrouble(parent, "Your settings could not be saved and will only last until "
                                  "Veldrask is closed.\n\n" +
                                      QString::fromStdString(reason));
}

void ForgetSettingsTrouble() {
    troubleTold = false;
}

} // namespace veldrask
