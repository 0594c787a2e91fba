// Random texts made of every rule's input, separators and odd bytes, and random settings with
// every option, for the tests that cut texts and stream them against the whole text.
#pragma once

#include "engine/Walk.h"
#include "tests/engine/TestSettings.h"

#include <random>
#include <string>
#include <vector>

namespace veldrask::test {

class RandomTexts {
  public:
    // How the texts write the letters beyond ASCII.
    enum class Form { Cp1252, Utf8 };

    RandomTexts(unsigned seed, Form form) : random_(seed), form_(form) {
        for (const engine::Mode* mode : {&engine::QuenyaRules(), &engine::BeleriandRules()})
            for (std::span<const engine::Rule> rows : {mode->tripleRows, mode->pairRows})
                for (const engine::Rule& rule : rows)
                    pieces_.emplace_back(rule.input);
        for (const char* piece :
             {"of the", "OF THE", "of", "--", "-", "10",   "11",   "12",  "2",  "7", ".",
              ",",      "!",      "?",  ":",  "a", "e",    "i",    "o",   "u",  "y", "s",
              "S",      "x",      "z",  "h",  "r", "R",    "[h]",  "chw", "w",  "t", "n",
              "q",      "f",      " ",  " ",  " ", "\r\n", "\r\n", "\r",  "\n", "\t"})
            pieces_.emplace_back(piece);
        const auto beyondAscii =
            form == Form::Cp1252
                ? std::vector<std::string>{"\xE1", "\xE9", "\xE6", "\xDF", "\x85", "\x96", "\x81"}
                : std::vector<std::string>{"\xC3\xA1",     "\xC3\xA9",     "\xC3\x9F",
                                           "\xE2\x80\x93", "\xE2\x98\xBA", "\xF0\x9F\x98\x80"};
        pieces_.insert(pieces_.end(), beyondAscii.begin(), beyondAscii.end());
    }

    // A text of `pieces` pieces; with `oddBytes`, now and then a byte of any value (ill-formed
    // UTF-8 in the UTF-8 form), and in that form a byte-order mark in front now and then.
    std::string Text(std::size_t pieces, bool oddBytes) {
        std::string text = form_ == Form::Utf8 && Chance(8) ? "\xEF\xBB\xBF" : "";
        for (std::size_t i = 0; i < pieces; ++i)
            text += oddBytes && Chance(12) ? std::string(1, OddByte())
                                           : pieces_[random_() % pieces_.size()];
        return text;
    }

    // Every option at random, the user's rules from the characters that meet separators.
    Settings AnySettings() {
        Settings s = DefaultSettings();
        for (int16_t* flag :
             {&s.QuenyaMode, &s.Talstreck, &s.YTengwa, &s.HTengwa, &s.HWTengwa, &s.RTengwa,
              &s.HLetFormatera, &s.HWLetFormatera, &s.RLetFormatera, &s.SKrok, &s.DubbZ})
            *flag = static_cast<int16_t>(random_() % 3);
        s.OfTheSign = Chance(2) ? -1 : 0;
        SetSignStyle(s, static_cast<int>(random_() % 2));
        for (Vowel v : {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Y})
            SetTehtaShape(s, v, static_cast<int>(random_() % 8));
        static constexpr std::string_view UserCharacters = " \r\n-ofthe.1sR[h]a";
        for (std::string* rule : {&s.ATA1, &s.ATA2, &s.ATA3, &s.ATA4, &s.ATB1, &s.ATB2, &s.ATB3,
                                  &s.ATB4, &s.FormateraH, &s.FormateraHW, &s.FormateraR}) {
            rule->clear();
            if (Chance(3))
                for (std::size_t n = 1 + random_() % 3; n > 0; --n)
                    *rule += UserCharacters[random_() % UserCharacters.size()];
        }
        return s;
    }

    bool Chance(unsigned oneIn) { return random_() % oneIn == 0; }
    std::mt19937& Random() { return random_; }

  private:
    char OddByte() {
        const auto byte = static_cast<char>(random_());
        return form_ == Form::Utf8 ? static_cast<char>(byte | 0x80) : byte;
    }

    std::mt19937 random_;
    Form form_;
    std::vector<std::string> pieces_;
};

} // namespace veldrask::test
