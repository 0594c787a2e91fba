// The settings a fresh installation starts with, for engine tests.
#pragma once

#include "settings/LoadSettings.h"

namespace veldrask::test {

// What loading gives without a settings file, in Quenya mode.
inline Settings DefaultSettings() {
    Settings s;
    LoadSettings(s, IniReader("/nonexistent/veldrask.ini"), {});
    s.QuenyaMode = 1;
    return s;
}

} // namespace veldrask::test
