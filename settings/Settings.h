// The one process-wide record of transcription options, fonts and sizes.
// The engine only reads it; the dialogs and the main window's size box change it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace veldrask {

// Four glyph codes of one vowel sign; index 3 is the variant placed on the short carrier.
using TehtaArray = std::array<std::string, 4>;

enum class Vowel { A, E, I, O, U, Y };

struct Settings {
    std::string TengwarFont;
    int16_t TengwarFontSz = 0;
    std::string TextFont;
    int16_t TextFontSz = 0;

    int16_t QuenyaMode = 0;
    int16_t Automatisk = 0;
    int16_t Talstreck = 0;

    int16_t DubbleringsTecken = 0;
    std::array<std::string, 4> DoublingSigns;
    std::array<std::string, 2> NasalSigns;
    int16_t NummerTecken = 0; // kept and shown only; no rule reads it

    TehtaArray TehtaA, TehtaE, TehtaI, TehtaO, TehtaU, TehtaY;
    int16_t YTengwa = 0;

    std::string ATA1, ATA2, ATA3, ATA4, ATB1, ATB2, ATB3, ATB4;
    int16_t OfTheSign = 0; // on only when it holds -1

    int16_t HTengwa = 0, HWTengwa = 0, RTengwa = 0; // 1 = first tengwa, anything else = second
    std::string FormateraH, FormateraHW, FormateraR;
    int16_t HLetFormatera = 0, HWLetFormatera = 0, RLetFormatera = 0;

    int16_t SKrok = 0;
    int16_t DubbZ = 0;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Sets DubbleringsTecken and fills DoublingSigns and NasalSigns from the sign-style table.
// A style other than 0 and 1 changes nothing.
void SetSignStyle(Settings& settings, int style);

// Fills the vowel's tehta array with row `shape` of TehtaGlyphSets; a shape outside 0 to 7
// changes nothing.
void SetTehtaShape(Settings& settings, Vowel vowel, int shape);

TehtaArray& TehtaOf(Settings& settings, Vowel vowel);
const TehtaArray& TehtaOf(const Settings& settings, Vowel vowel);

// The eight tehta shapes; entry [0] of a row identifies the shape.
extern const std::array<TehtaArray, 8> TehtaGlyphSets;

// The shape whose entry [0] equals tehta[0], or -1 when none does.
int TehtaShapeOf(const TehtaArray& tehta);

// The default tehta shape of each vowel: a 0, e 1, i 2, o 3, u 4, y 5.
int DefaultTehtaShape(Vowel vowel);

} // namespace veldrask
