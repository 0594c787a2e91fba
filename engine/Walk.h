// The state of a walk over a text, and the rows that the rule tables are made of.
//
// A mode supplies three tables (triples, pairs, single characters); the walk (PlainWalk.cpp, and
// FastWalk.cpp, which writes the same faster) tries the steps of one iteration in a fixed order
// and knows no single rule of either mode.
#pragma once

#include "settings/Settings.h"
#include "settings/TextCase.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldrask::engine {

// The values of PrevClass: what the last sign written offers a following vowel sign.
enum PrevClassValue : int16_t {
    NoCarrier = 0, // it carries none: a vowel sign was just written, or the tengwa takes none
    Tengwa1 = 1,   // a tengwa of class 1: a vowel sign on it takes variant 2
    Tengwa2 = 2,   // a tengwa of class 2: variant 1
    Tengwa3 = 3,   // a tengwa of class 3: variant 0
    WordStart = 5, // nothing before it could carry a vowel sign
    Numeral = 6,   // a numeral
    Cluster = 7,   // a cluster of Beleriand mode, which places no vowel signs
};

// The values of HookClass: which s-curl code may follow the last tengwa written.
enum HookClassValue : int16_t {
    NoCurl = 0,         // none: an s is written as a full tengwa
    CurlPlus = 1,       // 0x2B "+"
    CurlUnderscore = 2, // 0x5F
    CurlBar = 3,        // 0x7C
};

// A class value a rule leaves as it found it.
inline constexpr int16_t Keep = -1;

// A code a rule writes: a font byte, or an entry of the sign arrays that the sign style fills.
using Code = uint16_t;
inline constexpr Code D0 = 0x100, D1 = 0x101, D2 = 0x102, D3 = 0x103; // DoublingSigns[n]
inline constexpr Code N0 = 0x200, N1 = 0x201;                         // NasalSigns[n]

// What a follower reads past the end of the text.
inline constexpr int NoCharacter = -1;

// Code page 1252 case folding as a table, for the walk's hot path.
inline constexpr std::array<unsigned char, 256> LowerCase = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(FoldCp1252(static_cast<char>(c)));
    return table;
}();

// How a rule compares its input with the text.
enum class Compare { Folded, AsWritten };

// The state of one run over a text: where the walk stands and the classes the last sign left.
// Pos counts from 0 and has no upper bound, so texts of any length transcribe.
struct Walk {
    const Settings& settings;
    std::string_view text;
    std::string& out;
    size_t Pos = 0;
    int16_t PrevClass = WordStart;
    int16_t HookClass = NoCurl;

    // Every run starts at the beginning of the text, at a word start.
    void Restart() {
        Pos = 0;
        PrevClass = WordStart;
        HookClass = NoCurl;
    }
    // The character at `at`, not case-folded, or NoCharacter past the end.
    int CharAt(size_t at) const {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : NoCharacter;
    }
    // Whether `input` equals the `length` characters at Pos, which the end of the text may cut
    // short.
    bool TextAtPosIs(std::string_view input, size_t length, Compare compare) const {
        const size_t available = std::min(length, text.size() - std::min(Pos, text.size()));
        if (input.size() != available)
            return false;
        for (size_t i = 0; i < available; ++i) {
            const auto c = static_cast<unsigned char>(text[Pos + i]);
            if ((compare == Compare::Folded ? LowerCase[c] : c) !=
                static_cast<unsigned char>(input[i]))
                return false;
        }
        return true;
    }
    void Write(Code code) {
        if (code >= N0)
            Write(settings.NasalSigns[code - N0]);
        else if (code >= D0)
            Write(settings.DoublingSigns[code - D0]);
        else
            out.push_back(static_cast<char>(code));
    }
    // Codes are mostly one or two bytes: pushing them is cheaper than appending.
    void Write(std::string_view codes) {
        for (char code : codes)
            out.push_back(code);
    }
    void SetClasses(int16_t prevClass, int16_t hookClass) {
        if (prevClass != Keep)
            PrevClass = prevClass;
        if (hookClass != Keep)
            HookClass = hookClass;
    }
};

// Rules that need code write their codes and set the classes themselves. A class rule reads
// only the settings and the classes, so the walk can work out once per run what it does after
// each pair of classes; a follower rule also looks at the follower (the character after the
// matched input, not case-folded).
using ClassRule = void (*)(Walk& walk);
using FollowerRule = void (*)(Walk& walk, int follower);

// One row of a rule table: the lower-case input, the codes written and the classes left behind;
// or the input and a named rule. In the single-character table `input` lists alternatives
// (UTF-8 in the source, matched as their code page 1252 bytes).
struct Rule {
    std::string_view input;
    std::array<Code, 4> codes{}; // ends at the first 0
    int16_t prevClass = Keep;
    int16_t hookClass = Keep;
    ClassRule byClass = nullptr;
    FollowerRule byFollower = nullptr;

    constexpr Rule(std::string_view in, std::array<Code, 4> written, int16_t p, int16_t h)
        : input(in), codes(written), prevClass(p), hookClass(h) {}
    constexpr Rule(std::string_view in, ClassRule function) : input(in), byClass(function) {}
    constexpr Rule(std::string_view in, FollowerRule function) : input(in), byFollower(function) {}
};

// Writes what `rule` writes where the character after its input is `follower`, and sets the
// classes it leaves; the caller moves Pos past the input.
inline void ApplyRule(Walk& walk, const Rule& rule, int follower) {
    if (rule.byFollower) {
        rule.byFollower(walk, follower);
        return;
    }
    if (rule.byClass) {
        rule.byClass(walk);
        return;
    }
    for (Code code : rule.codes) {
        if (code == 0)
            break;
        walk.Write(code);
    }
    walk.SetClasses(rule.prevClass, rule.hookClass);
}

// The tables a mode plugs into the walk, each tried top to bottom.
struct Mode {
    std::span<const Rule> tripleRows, pairRows, singleRows;
    bool formatMarksInLongerSteps; // only Quenya mode tests marks of two and three characters
};

const Mode& QuenyaRules();
const Mode& BeleriandRules();

} // namespace veldrask::engine
