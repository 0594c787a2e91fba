// The rules both modes share (SharedRules.cpp): the word separators, the user's additional
// tengwar and format marks, "of the", the dash, vowel placement, the s-curl and h; and the steps
// for numerals (Numbers.cpp) and punctuation (Punctuation.cpp).
#pragma once

#include "engine/Walk.h"

namespace veldrask::engine {

// The word separators, the first rows of both single-character tables.
inline constexpr Rule CarriageReturn{"\r", {0x0D}, WordStart, NoCurl};
inline constexpr Rule Hyphen{"-", {0x5C}, WordStart, NoCurl};
inline constexpr Rule Space{" ", {0x20}, WordStart, NoCurl};

// The carriers that bear a vowel sign where no tengwa can.
inline constexpr Code ShortCarrier = 0x60, LongCarrier = 0x7E;

// A sequence of characters that the user sets, and the code it forces: an additional tengwa, or
// a format mark, which also has a switch.
struct UserRule {
    std::string Settings::*sequence;
    Code code;
    int16_t prevClass;
    int16_t hookClass;
    int16_t Settings::*switchedOn = nullptr; // a format mark's flag

    // The sequence, where the rule takes part: an empty one, one longer than the settings dialog
    // allows, or a mark switched off is no rule, and gives an empty sequence.
    std::string_view SequenceIn(const Settings& settings) const;
    // Writes the code for the `length` characters at Pos, sets the classes and moves past them.
    void Apply(Walk& walk, size_t length) const;
};

// The longest sequence the settings dialog allows.
inline constexpr size_t LongestUserSequence = 3;

// The eight additional tengwar, compared case-folded, and the three format marks, compared as
// written; each in the order it is tried.
std::span<const UserRule> AdditionalTengwar();
std::span<const UserRule> FormatMarks();

// Tries `rules` in order on the `length` characters at Pos, fewer at the end of the text; the
// first whose sequence equals them is applied.
bool MatchUserRule(Walk& walk, std::span<const UserRule> rules, size_t length, Compare compare);

// OfTheSign turns the "of the" step on with this value only.
inline constexpr int16_t OfTheSignOn = -1;

// "of the", case-folded, becomes one sign wherever it stands, inside words too.
const Rule& OfThe();
void MatchOfThe(Walk& walk);

// In the pair step "--" becomes the dash sign while Talstreck is on; while it is off, "--" ends
// the pair step, and the hyphens are word separators.
const Rule& Dash();
enum class DashResult { None, Written, EndStep };
DashResult MatchDash(Walk& walk);

// Whether the character after an s ends the word, for the s-curl.
bool IsWordEndFollower(int follower);
// The s-curl that HookClass selects, which must not be NoCurl.
void WriteSCurl(Walk& walk);

// A short vowel sign by PrevClass: on the tengwa before it, or on a short carrier.
void PlaceShortVowel(Walk& walk, const TehtaArray& tehta, bool exchangeOneAndTwo = false);
// A long vowel sign, always on the long carrier.
void PlaceLongVowel(Walk& walk, const TehtaArray& tehta);
// The letter h: the tengwa that HTengwa chooses.
void HRule(Walk& walk);

// The numeral and punctuation steps; each repeats while it matches.
void MatchNumber(Walk& walk);
void MatchPunctuation(Walk& walk);
bool IsPunctuation(unsigned char c);

} // namespace veldrask::engine
