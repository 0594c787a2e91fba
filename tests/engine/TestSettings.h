// The settings a fresh installation starts with, for engine tests.
#pragma once

#include "settings/Settings.h"

namespace veldrask::test {

inline Settings DefaultSettings() {
    Settings s;
    s.QuenyaMode = 1;
    SetSignStyle(s, 0);
    for (Vowel v : {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Y})
        SetTehtaShape(s, v, DefaultTehtaShape(v));
    s.HTengwa = s.HWTengwa = s.RTengwa = 1;
    s.FormateraH = "[h]";
    s.FormateraHW = "chw";
    s.FormateraR = "R";
    s.SKrok = 1;
    return s;
}

} // namespace veldrask::test
