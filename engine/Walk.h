// The walk that both modes share, and the row types their rule tables are made of.
//
// A mode supplies three tables (triples, pairs, single characters); the walk tries the
// steps of one iteration in a fixed order and knows no single rule of either mode.
#pragma once

#include "settings/Settings.h"
#include "settings/TextCase.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The state of one run over a text; the engine state of the design, with Pos 0-based so that
// texts of any length transcribe.
struct Walk {
    const Settings& settings;
    std::string_view text;
    std::string& out;
    size_t Pos = 0;
    int16_t PrevClass = WordStart;
    int16_t HookClass = NoCurl;

    // The character at `at`, not case-folded, or NoCharacter past the end.
    int CharAt(size_t at) const {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : NoCharacter;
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

// The word separators, the first rows of both single-character tables.
inline constexpr Rule CarriageReturn{"\r", {0x0D}, WordStart, NoCurl};
inline constexpr Rule Hyphen{"-", {0x5C}, WordStart, NoCurl};
inline constexpr Rule Space{" ", {0x20}, WordStart, NoCurl};

// The rows of a pair or triple table grouped by their first two characters, in table order,
// so that a position is compared only with the rows that can match there.
class RuleIndex {
  public:
    explicit RuleIndex(std::span<const Rule> rules);
    // The first row whose input equals the case-folded `length` characters at walk.Pos.
    const Rule* Find(const Walk& walk, size_t length) const;
    // The same at `at`, where at least `length` characters are left.
    const Rule* Find(const unsigned char* at, size_t length) const;

  private:
    std::vector<uint16_t> firstOfPrefix_; // rows_[firstOfPrefix_[k] .. firstOfPrefix_[k + 1])
    std::vector<const Rule*> rows_;
};

// The single-character table as a lookup by byte: the first row that lists a character wins.
class SingleIndex {
  public:
    explicit SingleIndex(std::span<const Rule> rules);
    // 1 + the index of the row that takes `c`, or 0 where no row does.
    size_t RowOf(unsigned char c) const { return rowOf_[c]; }

  private:
    std::array<uint8_t, 256> rowOf_{}; // by the byte, not case-folded
};

// The steps of one iteration, as bits of a filter that says which of them can act at a position.
// In the order of the walk, apart from SharedLongerStep: the additional tengwar and format marks
// of two and three characters and the dash rule, which the triple and pair steps try before the
// mode's rows.
enum StepBit : uint8_t {
    OfTheStep = 1,
    TripleStep = 2,
    PairStep = 4,
    SharedLongerStep = 8,
    PunctuationStep = 16,
    NumberStep = 32,
    AdditionalStep = 64,
    MarkStep = 128,
};

// The rules a mode plugs into the walk, indexed once.
struct Mode {
    Mode(std::span<const Rule> triples, std::span<const Rule> pairs, std::span<const Rule> singles,
         bool formatMarksInLongerSteps);

    std::span<const Rule> tripleRows, pairRows, singleRows;
    RuleIndex triples;
    RuleIndex pairs;
    SingleIndex singles;
    bool formatMarksInLongerSteps; // only Quenya mode tests marks of two and three characters
    // The StepBits of the mode's own rules by the two bytes at Pos (not case-folded), where at
    // least three characters are left; the user's rules of a run add theirs.
    std::array<uint8_t, 0x10000> stepsAt{};
    // 1 + the index of the pair row that the two bytes at Pos make, or 0 where they make none.
    std::array<uint8_t, 0x10000> pairRowAt{};
};

const Mode& QuenyaRules();
const Mode& BeleriandRules();

// Runs the walk over walk.text with the mode's tables, appending to walk.out.
void RunWalk(Walk& walk, const Mode& mode);

// Shared steps and helpers used by the mode tables.
void MatchNumber(Walk& walk);
void MatchPunctuation(Walk& walk);
bool IsPunctuation(unsigned char c);
bool IsWordEndFollower(int follower);
void WriteSCurl(Walk& walk);
void PlaceShortVowel(Walk& walk, const TehtaArray& tehta, bool exchangeOneAndTwo = false);
void PlaceLongVowel(Walk& walk, const TehtaArray& tehta);
void HRule(Walk& walk);

} // namespace veldrask::engine
