// The walk as the design describes it, step by step and row by row, with none of the engine's
// indexes, filters and ready tables: the tests compare the engine with it.
#pragma once

#include "engine/Walk.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace veldrask::test {

// The code page 1252 bytes a single-character row stands for (its inputs are UTF-8).
inline std::vector<unsigned char> Letters(std::string_view utf8) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC2 && i + 1 < utf8.size())
            c = static_cast<unsigned char>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F));
        bytes.push_back(c);
    }
    return bytes;
}

class LiteralWalk {
  public:
    LiteralWalk(std::string_view text, const Settings& s)
        : settings_(s), mode_(s.QuenyaMode != 0 ? engine::QuenyaRules() : engine::BeleriandRules()),
          walk_{s, text, out_}, additional_{{{s.ATA1, 0x21, 1, 1},
                                             {s.ATA2, 0x51, 1, 1},
                                             {s.ATA3, 0x41, 2, 3},
                                             {s.ATA4, 0x5A, 2, 3},
                                             {s.ATB1, 0x40, 3, 1},
                                             {s.ATB2, 0x57, 3, 1},
                                             {s.ATB3, 0x53, 3, 3},
                                             {s.ATB4, 0x58, 3, 3}}} {
        for (const engine::Rule& rule : mode_.singleRows)
            letters_.push_back(Letters(rule.input));
        if (s.HLetFormatera != 0)
            marks_.push_back({s.FormateraH, 0x81, 0, 0});
        if (s.HWLetFormatera != 0)
            marks_.push_back({s.FormateraHW, 0x6F, 2, 0});
        if (s.RLetFormatera != 0)
            marks_.push_back({s.FormateraR, 0x36, 1, 1});
    }

    std::string Run() {
        while (walk_.Pos < walk_.text.size()) {
            if (settings_.OfTheSign == -1 && Matches("of the", 6, true))
                Write({0x57, engine::D2}, 3, 0, 6);
            Longer(mode_.tripleRows, 3);
            Longer(mode_.pairRows, 2);
            engine::MatchPunctuation(walk_);
            engine::MatchNumber(walk_);
            User(additional_, 1, true);
            if (User(marks_, 1, false))
                continue;
            Single();
        }
        return out_;
    }

  private:
    struct UserRule {
        std::string_view input;
        engine::Code code;
        int16_t prevClass, hookClass;
    };

    // Whether `input` equals the `length` characters at Pos, cut short by the end of the text.
    bool Matches(std::string_view input, size_t length, bool fold) const {
        std::string at(walk_.text.substr(std::min(walk_.Pos, walk_.text.size()), length));
        if (fold)
            for (char& c : at)
                c = static_cast<char>(engine::LowerCase[static_cast<unsigned char>(c)]);
        return at == input;
    }

    void Write(std::initializer_list<engine::Code> codes, int16_t p, int16_t h, size_t length) {
        for (engine::Code code : codes)
            walk_.Write(code);
        walk_.SetClasses(p, h);
        walk_.Pos += length;
    }

    // An empty sequence, or one longer than the dialog allows, is no rule.
    template <typename Rules> bool User(const Rules& rules, size_t length, bool fold) {
        for (const UserRule& rule : rules) {
            if (!rule.input.empty() && rule.input.size() <= 3 &&
                Matches(rule.input, length, fold)) {
                Write({rule.code}, rule.prevClass, rule.hookClass, length);
                return true;
            }
        }
        return false;
    }

    void Apply(const engine::Rule& rule, size_t length) {
        if (rule.byFollower)
            rule.byFollower(walk_, walk_.CharAt(walk_.Pos + length));
        else if (rule.byClass)
            rule.byClass(walk_);
        else
            for (engine::Code code : rule.codes)
                if (code != 0)
                    walk_.Write(code);
        if (!rule.byFollower && !rule.byClass)
            walk_.SetClasses(rule.prevClass, rule.hookClass);
        walk_.Pos += length;
    }

    void Longer(std::span<const engine::Rule> rows, size_t length) {
        for (;;) {
            if (User(additional_, length, true))
                continue;
            if (mode_.formatMarksInLongerSteps && User(marks_, length, false))
                continue;
            if (length == 2 && Matches("--", 2, false)) {
                if (settings_.Talstreck == 0)
                    return;
                Write({0xFC}, 5, 0, 2);
                continue;
            }
            const auto row = std::ranges::find_if(
                rows, [&](const engine::Rule& rule) { return Matches(rule.input, length, true); });
            if (row == rows.end())
                return;
            Apply(*row, length);
        }
    }

    void Single() {
        if (walk_.Pos < walk_.text.size()) {
            const unsigned char c =
                engine::LowerCase[static_cast<unsigned char>(walk_.text[walk_.Pos])];
            for (size_t row = 0; row < mode_.singleRows.size(); ++row) {
                if (std::ranges::count(letters_[row], c) != 0) {
                    Apply(mode_.singleRows[row], 1);
                    return;
                }
            }
        }
        ++walk_.Pos;
    }

    const Settings& settings_;
    const engine::Mode& mode_;
    std::string out_;
    engine::Walk walk_;
    std::array<UserRule, 8> additional_;
    std::vector<UserRule> marks_;
    std::vector<std::vector<unsigned char>> letters_; // by single-character row
};

} // namespace veldrask::test
