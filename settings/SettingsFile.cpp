#include "settings/SettingsFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace veldrask {

namespace {

using K = SettingKey;
using R = ReadRule;
using W = WrittenForm;
using L = LoadedBy;
using S = Settings;

// clang-format off
constexpr std::array<SettingRow, 41> Rows = {{
    {K::TengwarFont,       "Fonts",              "TengwarFont",       &S::TengwarFont,    R::Text,              W::Text,              L::FontResolution},
    {K::TextFont,          "Fonts",              "TextFont",          &S::TextFont,       R::Text,              W::Text,              L::FontResolution},
    {K::Talstreck,         "Generering",         "Talstreck",         &S::Talstreck,      R::OnWhenOne,         W::OneOrZero,         L::Record},
    {K::QuenyaMode,        "Stil",               "Mod",               &S::QuenyaMode,     R::OnUnlessOther,     W::ModeDigit,         L::Record},
    {K::DubbleringsTecken, "Stil",               "DubbleringsTecken", &S::DubbleringsTecken, R::SignStyle,      W::BlankLedNumber,    L::Record},
    {K::TehtaA,            "Tehtar",             "ATehta",            Vowel::A,           R::TehtaShape,        W::ShapeDigits,       L::Record},
    {K::TehtaE,            "Tehtar",             "ETehta",            Vowel::E,           R::TehtaShape,        W::ShapeDigits,       L::Record},
    {K::TehtaI,            "Tehtar",             "ITehta",            Vowel::I,           R::TehtaShape,        W::ShapeDigits,       L::Record},
    {K::TehtaO,            "Tehtar",             "OTehta",            Vowel::O,           R::TehtaShape,        W::ShapeDigits,       L::Record},
    {K::TehtaU,            "Tehtar",             "UTehta",            Vowel::U,           R::TehtaShape,        W::ShapeDigits,       L::Record},
    {K::TehtaY,            "Tehtar",             "YTehta",            Vowel::Y,           R::TehtaShape,        W::ShapeDigits,       L::Record},
    {K::YTengwa,           "Tehtar",             "YTengwa",           &S::YTengwa,        R::Number,            W::BlankLedNumber,    L::Record},
    {K::ATA1,              "Additional Tengwar", "ATA1",              &S::ATA1,           R::Text,              W::Text,              L::Record},
    {K::ATA2,              "Additional Tengwar", "ATA2",              &S::ATA2,           R::Text,              W::Text,              L::Record},
    {K::ATA3,              "Additional Tengwar", "ATA3",              &S::ATA3,           R::Text,              W::Text,              L::Record},
    {K::ATA4,              "Additional Tengwar", "ATA4",              &S::ATA4,           R::Text,              W::Text,              L::Record},
    {K::ATB1,              "Additional Tengwar", "ATB1",              &S::ATB1,           R::Text,              W::Text,              L::Record},
    {K::ATB2,              "Additional Tengwar", "ATB2",              &S::ATB2,           R::Text,              W::Text,              L::Record},
    {K::ATB3,              "Additional Tengwar", "ATB3",              &S::ATB3,           R::Text,              W::Text,              L::Record},
    {K::ATB4,              "Additional Tengwar", "ATB4",              &S::ATB4,           R::Text,              W::Text,              L::Record},
    {K::OfTheSign,         "Additional Tengwar", "Of the-Sign",       &S::OfTheSign,      R::Number,            W::BlankLedNumber,    L::Record},
    {K::NummerTecken,      "Stil",               "NummerTecken",      &S::NummerTecken,   R::Number,            W::BlankLedNumber,    L::Record},
    {K::HTengwa,           "H-Tengwa",           "H-Tengwa",          &S::HTengwa,        R::TengwaChoice,      W::BlankLedNumber,    L::Record},
    {K::FormateraH,        "H-Tengwa",           "FormateraH",        &S::FormateraH,     R::TextOrFallback,    W::Text,              L::Record, "[h]"},
    {K::HLetFormatera,     "H-Tengwa",           "LetFormatera",      &S::HLetFormatera,  R::OnWhenOne,         W::BlankLedOneOrZero, L::Record},
    {K::HWTengwa,          "HW-Tengwa",          "HW-Tengwa",         &S::HWTengwa,       R::TengwaChoice,      W::BlankLedNumber,    L::Record},
    {K::FormateraHW,       "HW-Tengwa",          "FormateraHW",       &S::FormateraHW,    R::TextOrFallback,    W::Text,              L::Record, "chw"},
    {K::HWLetFormatera,    "HW-Tengwa",          "LetFormatera",      &S::HWLetFormatera, R::OnWhenOne,         W::BlankLedOneOrZero, L::Record},
    {K::RTengwa,           "R-Tengwa",           "R-Tengwa",          &S::RTengwa,        R::TengwaChoice,      W::BlankLedNumber,    L::Record},
    {K::FormateraR,        "R-Tengwa",           "FormateraR",        &S::FormateraR,     R::TextOrFallback,    W::Text,              L::Record, "R"},
    {K::RLetFormatera,     "R-Tengwa",           "LetFormatera",      &S::RLetFormatera,  R::OnWhenOne,         W::BlankLedOneOrZero, L::Record},
    {K::SKrok,             "S-Tengwa",           "S-Krok",            &S::SKrok,          R::NumberOnWhenEmpty, W::BlankLedNumber,    L::Record},
    {K::DubbZ,             "S-Tengwa",           "DubbZ",             &S::DubbZ,          R::Number,            W::BlankLedNumber,    L::Record},
    {K::TengwarFontSz,     "Fonts",              "TengwarFontSz",     &S::TengwarFontSz,  R::Number,            W::WindowText,        L::Size},
    {K::TextFontSz,        "Fonts",              "TextFontSz",        &S::TextFontSz,     R::Number,            W::NeverWritten,      L::Size},
    {K::Automatisk,        "Generering",         "Automatisk",        &S::Automatisk,     R::OnWhenOne,         W::OneOrZero,         L::MainWindow},
    {K::PositionX,         "Position",           "X",                 {},                 R::Number,            W::WindowText,        L::MainWindow},
    {K::PositionY,         "Position",           "Y",                 {},                 R::Number,            W::WindowText,        L::MainWindow},
    {K::PositionWidth,     "Position",           "Width",             {},                 R::Number,            W::WindowText,        L::MainWindow},
    {K::PositionHeight,    "Position",           "Height",            {},                 R::Number,            W::WindowText,        L::MainWindow},
    {K::PositionStatus,    "Position",           "Status",            {},                 R::Number,            W::WindowText,        L::MainWindow},
}};
// clang-format on

// The table lists every key once, in the order of SettingKey, so RowOf can index it.
constexpr bool RowsFollowTheKeys() {
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<std::size_t>(Rows[i].id) != i)
            return false;
    return Rows.back().id == SettingKey::PositionStatus;
}
static_assert(RowsFollowTheKeys());

// Saturates instead of overflowing; anything this large is clamped by the callers anyway.
constexpr long long NumberLimit = 1'000'000'000'000LL;

long long LeadingNumber(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        ++i;
    long long magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        magnitude = std::min(NumberLimit, magnitude * 10 + (value[i] - '0'));
    if (i + 1 < value.size() && value[i] == '.' && value[i + 1] >= '5' && value[i + 1] <= '9')
        ++magnitude;
    return negative ? -magnitude : magnitude;
}

template <typename Int> Int ClampedNumber(std::string_view value) {
    return static_cast<Int>(std::clamp<long long>(
        LeadingNumber(value), std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

int16_t Flag(bool on) {
    return on ? 1 : 0;
}

void ApplyNumberRule(int16_t& field, ReadRule rule, std::string_view value) {
    switch (rule) {
    case ReadRule::Number:
        field = IniNumber16(value);
        break;
    case ReadRule::OnWhenOne:
        field = Flag(value == "1");
        break;
    case ReadRule::OnUnlessOther:
        field = Flag(value.empty() || value == "1");
        break;
    case ReadRule::TengwaChoice:
        field = value.empty() || value == "1" ? 1 : value == "2" ? 2 : 0;
        break;
    case ReadRule::NumberOnWhenEmpty:
        field = value.empty() ? 1 : IniNumber16(value);
        break;
    default:
        break;
    }
}

int TehtaShapeValue(Vowel vowel, std::string_view value) {
    if (value.empty())
        return DefaultTehtaShape(vowel);
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '7')
        return value[0] - '0';
    return -1;
}

std::string WrittenNumber(int16_t field, WrittenForm form) {
    switch (form) {
    case WrittenForm::BlankLedNumber:
        return BlankLedNumber(field);
    case WrittenForm::OneOrZero:
        return field ? "1" : "0";
    case WrittenForm::BlankLedOneOrZero:
        return field ? " 1" : " 0";
    case WrittenForm::ModeDigit:
        return field ? "1" : "2";
    default:
        return {};
    }
}

bool WrittenByTheCaller(WrittenForm form) {
    return form == WrittenForm::WindowText || form == WrittenForm::NeverWritten;
}

IniStatus RefusedKey(const std::string& file, const SettingRow& row, const char* why) {
    return IniStatus::Failure("Cannot write \"" + file + "\": [" + std::string(row.section) + "] " +
                              std::string(row.key) + " " + why);
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string SettingsFilePath() {
    if (std::string path = EnvironmentValue("VELDRASK_INI"); !path.empty())
        return path;
    std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') // relative paths are invalid there
        config = EnvironmentValue("HOME") + "/.config";
    return config + "/veldrask/veldrask.ini";
}

std::span<const SettingRow> SettingsTable() {
    return Rows;
}

const SettingRow& RowOf(SettingKey id) {
    return Rows[static_cast<std::size_t>(id)];
}

int IniNumber(std::string_view value) {
    return ClampedNumber<int>(value);
}

int16_t IniNumber16(std::string_view value) {
    return ClampedNumber<int16_t>(value);
}

std::string BlankLedNumber(int value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

void ApplySettingValue(Settings& settings, SettingKey id, std::string_view value) {
    const SettingRow& row = RowOf(id);
    if (const auto* text = std::get_if<std::string Settings::*>(&row.field)) {
        settings.*(*text) =
            row.read == ReadRule::TextOrFallback && value.empty() ? row.fallback : value;
    } else if (const auto* vowel = std::get_if<Vowel>(&row.field)) {
        SetTehtaShape(settings, *vowel, TehtaShapeValue(*vowel, value));
    } else if (row.read == ReadRule::SignStyle) {
        if (value.empty() || value == "0")
            SetSignStyle(settings, 0);
        else if (value == "1")
            SetSignStyle(settings, 1);
    } else if (const auto* number = std::get_if<int16_t Settings::*>(&row.field)) {
        ApplyNumberRule(settings.*(*number), row.read, value);
    }
}

std::string ReadSettingText(const IniReader& reader, SettingKey id) {
    const SettingRow& row = RowOf(id);
    return reader.Read(row.section, row.key);
}

std::string ReadSetting(Settings& settings, const IniReader& reader, SettingKey id) {
    std::string value = ReadSettingText(reader, id);
    ApplySettingValue(settings, id, value);
    return value;
}

std::string WrittenValue(const Settings& settings, SettingKey id) {
    const SettingRow& row = RowOf(id);
    if (WrittenByTheCaller(row.written))
        return {};
    if (const auto* text = std::get_if<std::string Settings::*>(&row.field))
        return settings.*(*text);
    if (const auto* vowel = std::get_if<Vowel>(&row.field))
        return std::to_string(TehtaShapeOf(TehtaOf(settings, *vowel)));
    if (const auto* number = std::get_if<int16_t Settings::*>(&row.field))
        return WrittenNumber(settings.*(*number), row.written);
    return {};
}

IniStatus WriteSettingKeys(const std::string& file, const Settings& settings,
                           std::span<const SettingKey> ids) {
    std::vector<std::string> values;
    values.reserve(ids.size());
    for (SettingKey id : ids) {
        if (WrittenByTheCaller(RowOf(id).written))
            return RefusedKey(file, RowOf(id), "has no written form of its own");
        values.push_back(WrittenValue(settings, id));
    }
    std::vector<IniEntry> entries;
    for (std::size_t i = 0; i < ids.size(); ++i)
        entries.push_back({RowOf(ids[i]).section, RowOf(ids[i]).key, values[i]});
    return WriteIniEntries(file, entries);
}

IniStatus WriteSettingKeys(const std::string& file, const Settings& settings,
                           std::initializer_list<SettingKey> ids) {
    return WriteSettingKeys(file, settings, std::span(ids.begin(), ids.size()));
}

IniStatus WriteSettingTexts(const std::string& file, std::span<const SettingText> texts) {
    std::vector<IniEntry> entries;
    for (const SettingText& text : texts) {
        const SettingRow& row = RowOf(text.id);
        if (row.written != WrittenForm::WindowText)
            return RefusedKey(file, row, "is written from the settings");
        entries.push_back({row.section, row.key, text.value});
    }
    return WriteIniEntries(file, entries);
}

IniStatus WriteSettingTexts(const std::string& file, std::initializer_list<SettingText> texts) {
    return WriteSettingTexts(file, std::span(texts.begin(), texts.size()));
}

} // namespace veldrask
