// The settings file veldrask.ini: where it lives, and the one table of its keys. Every key
// the program reads or writes is a row here, with its field of Settings, the rule by which
// its value is read and the form in which it is written, so that loading, the dialogs, the
// main window and the tests share one description.
//
// Typical use:
//   Loading:      see LoadSettings.h.
//   A dialog OK:  IniStatus status = WriteSettingKeys(SettingsFilePath(), settings,
//                                                     {SettingKey::QuenyaMode, ...});
//                 if (!status) show status.message.
//   Main window:  see MainWindowKeys.h, which reads its keys with ReadSettingText and
//                 writes them with WriteSettingTexts.
#pragma once

#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace veldrask {

// The settings file: $VELDRASK_INI when set; otherwise veldrask/veldrask.ini under
// $XDG_CONFIG_HOME, or under ~/.config when that is unset.
std::string SettingsFilePath();

// Every key of the settings file. Fields of Settings carry the field's name; the rest belong
// to the main window's placement.
enum class SettingKey {
    TengwarFont,
    TextFont,
    Talstreck,
    QuenyaMode,
    DubbleringsTecken,
    TehtaA,
    TehtaE,
    TehtaI,
    TehtaO,
    TehtaU,
    TehtaY,
    YTengwa,
    ATA1,
    ATA2,
    ATA3,
    ATA4,
    ATB1,
    ATB2,
    ATB3,
    ATB4,
    OfTheSign,
    NummerTecken,
    HTengwa,
    FormateraH,
    HLetFormatera,
    HWTengwa,
    FormateraHW,
    HWLetFormatera,
    RTengwa,
    FormateraR,
    RLetFormatera,
    SKrok,
    DubbZ,
    TengwarFontSz,
    TextFontSz,
    Automatisk,
    PositionX,
    PositionY,
    PositionWidth,
    PositionHeight,
    PositionStatus,
};

// How a value read from the file becomes the field. The value arrives without surrounding
// blanks and quotes.
enum class ReadRule {
    Text,             // the text as read
    TextOrFallback,   // "" gives the row's fallback; otherwise the text
    Number,           // IniNumber16 of the value; "" gives 0
    OnWhenOne,        // "1": on (1); anything else: off (0)
    OnUnlessOther,    // "" or "1": on (1); anything else: off (0)
    SignStyle,        // "" or "0": style 0; "1": style 1; anything else: nothing changes
    TehtaShape,       // "0" to "7": that shape; "": the vowel's default; else nothing changes
    TengwaChoice,     // "" or "1": 1; "2": 2; anything else: 0
    NumberOnWhenEmpty // "": 1; otherwise the number
};

// The form in which a key is written.
enum class WrittenForm {
    Text,              // the field's text as it is
    BlankLedNumber,    // " 1", " 0", "-1"
    OneOrZero,         // "1" when the field is non-zero, else "0"
    BlankLedOneOrZero, // " 1" when the field is non-zero, else " 0"
    ModeDigit,         // "1" when the field is non-zero (Quenya), else "2" (Beleriand)
    ShapeDigits,       // the tehta shape as plain digits, "-1" when the array holds none
    WindowText,        // written by the main window with a text of its own
    NeverWritten,      // edited by hand only
};

// Who reads a key at start-up, in this order: LoadSettings resolves the fonts, fills the
// record, reads the sizes; the main window reads its own keys.
enum class LoadedBy { FontResolution, Record, Size, MainWindow };

using SettingField =
    std::variant<std::monostate, int16_t Settings::*, std::string Settings::*, Vowel>;

struct SettingRow {
    SettingKey id;
    std::string_view section;
    std::string_view key;
    SettingField field; // the member of Settings, the vowel of a tehta, or none
    ReadRule read;
    WrittenForm written;
    LoadedBy loadedBy;
    std::string_view fallback = {}; // for ReadRule::TextOrFallback
};

// All keys, in the order in which they are read at start-up.
std::span<const SettingRow> SettingsTable();

const SettingRow& RowOf(SettingKey id);

// ---- Values ----

// The value's leading decimal number: blanks, an optional sign, digits, and an optional
// fraction that rounds to the nearest integer (halves away from zero); no leading number
// gives 0. Numbers beyond the result's range are clamped to it rather than wrapped, so an
// absurd value can never turn into a meaningful one (65535 must not become -1).
int IniNumber(std::string_view value);
int16_t IniNumber16(std::string_view value);

// The decimal form with a blank before a non-negative value: " 12", " 0", "-1".
std::string BlankLedNumber(int value);

// Applies the row's read rule for `value` to `settings`.
void ApplySettingValue(Settings& settings, SettingKey id, std::string_view value);

// Reads the key's value from `reader` and applies its read rule to `settings`; returns the
// value as read, for callers that also look at it (for example whether the key was empty).
std::string ReadSetting(Settings& settings, const IniReader& reader, SettingKey id);

// The key's value as read, without applying anything (for the main window's own keys).
std::string ReadSettingText(const IniReader& reader, SettingKey id);

// The key's value in its written form, from its field. Empty for rows whose form is
// WindowText or NeverWritten.
std::string WrittenValue(const Settings& settings, SettingKey id);

// Writes the keys in their written forms, in one rewrite of the file. Rows with no form of
// their own (WindowText, NeverWritten) are refused and nothing is written.
IniStatus WriteSettingKeys(const std::string& file, const Settings& settings,
                           std::span<const SettingKey> ids);
IniStatus WriteSettingKeys(const std::string& file, const Settings& settings,
                           std::initializer_list<SettingKey> ids);

// Writes keys with texts of the caller's own (the main window's size box and placement).
struct SettingText {
    SettingKey id;
    std::string_view value;
};
IniStatus WriteSettingTexts(const std::string& file, std::span<const SettingText> texts);
IniStatus WriteSettingTexts(const std::string& file, std::initializer_list<SettingText> texts);

} // namespace veldrask
