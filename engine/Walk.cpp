#include "engine/Walk.h"

#include <algorithm>

namespace veldrask::engine {

namespace {

// A user-defined sequence (additional tengwa or format mark) with the code it forces.
struct UserRule {
    std::string_view input;
    char code;
    int16_t prevClass;
    int16_t hookClass;
};

// Which steps can match at a character: a filter that lets the walk skip, in one lookup, the
// steps that have no rule beginning with that character.
enum StepBit : uint8_t {
    TripleStep = 1,
    PairStep = 2,
    AdditionalStep = 4,
    MarkStep = 8,
    OtherSteps = 16, // "of the", punctuation, numerals
};

// The additional tengwar and active format marks of one run, in the order they are tried,
// with the filter of the run.
struct UserRules {
    std::array<UserRule, 8> additional{};
    size_t additionalCount = 0;
    std::array<UserRule, 3> marks{};
    size_t markCount = 0;
    std::array<uint8_t, 256> starts{}; // StepBits by the byte at Pos, not case-folded

    UserRules(const Settings& s, const Mode& mode) {
        Collect(s);
        std::array<uint8_t, 256> foldedStarts{};
        for (const Rule& rule : mode.tripleRows)
            foldedStarts[static_cast<unsigned char>(rule.input[0])] |= TripleStep;
        for (const Rule& rule : mode.pairRows)
            foldedStarts[static_cast<unsigned char>(rule.input[0])] |= PairStep;
        // Near the end of the text a short user rule can match in a longer step.
        for (size_t i = 0; i < additionalCount; ++i)
            foldedStarts[static_cast<unsigned char>(additional[i].input[0])] |=
                TripleStep | PairStep | AdditionalStep;
        for (int c = 0; c < 256; ++c)
            starts[c] = foldedStarts[LowerCase[c]];
        starts['-'] |= PairStep;
        for (int c = 0; c < 256; ++c)
            if (IsPunctuation(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9'))
                starts[c] |= OtherSteps;
        if (s.OfTheSign == -1)
            starts['o'] |= OtherSteps, starts['O'] |= OtherSteps;
        for (size_t i = 0; i < markCount; ++i)
            starts[static_cast<unsigned char>(marks[i].input[0])] |=
                TripleStep | PairStep | MarkStep;
    }

    bool MayMatch(const Walk& walk, StepBit step) const {
        return walk.Pos < walk.text.size() &&
               (starts[static_cast<unsigned char>(walk.text[walk.Pos])] & step) != 0;
    }

  private:
    void Collect(const Settings& s) {
        const std::array<UserRule, 8> additionalTengwar = {{
            {s.ATA1, '\x21', 1, 1},
            {s.ATA2, '\x51', 1, 1},
            {s.ATA3, '\x41', 2, 3},
            {s.ATA4, '\x5A', 2, 3},
            {s.ATB1, '\x40', 3, 1},
            {s.ATB2, '\x57', 3, 1},
            {s.ATB3, '\x53', 3, 3},
            {s.ATB4, '\x58', 3, 3},
        }};
        for (const UserRule& rule : additionalTengwar)
            if (!rule.input.empty() && rule.input.size() <= 3)
                additional[additionalCount++] = rule;
        const std::array<std::pair<UserRule, int16_t>, 3> formatMarks = {{
            {{s.FormateraH, '\x81', 0, 0}, s.HLetFormatera},
            {{s.FormateraHW, '\x6F', 2, 0}, s.HWLetFormatera},
            {{s.FormateraR, '\x36', 1, 1}, s.RLetFormatera},
        }};
        for (const auto& [rule, flag] : formatMarks)
            if (flag != 0 && !rule.input.empty() && rule.input.size() <= 3)
                marks[markCount++] = rule;
    }
};

// Whether `input` equals the text at Pos, which is cut short by the end of the text.
bool MatchesAt(const Walk& walk, std::string_view input, size_t length, bool fold) {
    const size_t available =
        std::min(length, walk.text.size() - std::min(walk.Pos, walk.text.size()));
    if (input.size() != available)
        return false;
    for (size_t i = 0; i < available; ++i) {
        const auto c = static_cast<unsigned char>(walk.text[walk.Pos + i]);
        if ((fold ? LowerCase[c] : c) != static_cast<unsigned char>(input[i]))
            return false;
    }
    return true;
}

// Tries the user rules of one length; on a match writes the code and advances Pos by `length`.
bool MatchUserRule(Walk& walk, std::span<const UserRule> rules, size_t length, bool fold) {
    for (const UserRule& rule : rules) {
        if (MatchesAt(walk, rule.input, length, fold)) {
            walk.out += rule.code;
            walk.SetClasses(rule.prevClass, rule.hookClass);
            walk.Pos += length;
            return true;
        }
    }
    return false;
}

void ApplyRule(Walk& walk, const Rule& rule, int follower) {
    if (rule.apply) {
        rule.apply(walk, follower);
        return;
    }
    for (Code code : rule.codes) {
        if (code == 0)
            break;
        walk.Write(code);
    }
    walk.SetClasses(rule.prevClass, rule.hookClass);
}

// The "of the" sign, tried once per iteration.
void MatchOfThe(Walk& walk) {
    static constexpr std::string_view OfThe = "of the";
    if (!MatchesAt(walk, OfThe, OfThe.size(), true))
        return;
    walk.Write(0x57);
    walk.Write(D2);
    walk.SetClasses(3, 0);
    walk.Pos += OfThe.size();
}

enum class DashResult { None, Written, EndStep };

DashResult MatchDash(Walk& walk) {
    if (walk.CharAt(walk.Pos) != '-' || walk.CharAt(walk.Pos + 1) != '-')
        return DashResult::None;
    if (walk.settings.Talstreck == 0)
        return DashResult::EndStep;
    walk.Write(0xFC);
    walk.SetClasses(5, 0);
    walk.Pos += 2;
    return DashResult::Written;
}

// The triple (length 3) or pair (length 2) step: user rules of that length, then the
// dash rule in the pair step, then the mode's rows; starts over after every match.
void MatchLonger(Walk& walk, size_t length, const RuleIndex& rows, const UserRules& user,
                 bool withMarks) {
    const std::span<const UserRule> additional(user.additional.data(), user.additionalCount);
    const std::span<const UserRule> marks(user.marks.data(), user.markCount);
    const StepBit step = length == 3 ? TripleStep : PairStep;
    while (user.MayMatch(walk, step)) {
        if (MatchUserRule(walk, additional, length, true))
            continue;
        if (withMarks && MatchUserRule(walk, marks, length, false))
            continue;
        if (length == 2) {
            const DashResult dash = MatchDash(walk);
            if (dash == DashResult::Written)
                continue;
            if (dash == DashResult::EndStep)
                return;
        }
        const Rule* rule = rows.Find(walk, length);
        if (!rule)
            return;
        ApplyRule(walk, *rule, walk.CharAt(walk.Pos + length));
        walk.Pos += length;
    }
}

void MatchSingle(Walk& walk, const SingleIndex& singles) {
    if (walk.Pos < walk.text.size()) {
        if (const Rule* rule = singles.Find(static_cast<unsigned char>(walk.text[walk.Pos])))
            ApplyRule(walk, *rule, walk.CharAt(walk.Pos + 1));
    }
    ++walk.Pos;
}

} // namespace

namespace {

unsigned PrefixOf(unsigned char first, unsigned char second) {
    return first << 8 | second;
}

} // namespace

RuleIndex::RuleIndex(std::span<const Rule> rules) : firstOfPrefix_(0x10001) {
    for (unsigned prefix = 0; prefix < 0x10000; ++prefix) {
        firstOfPrefix_[prefix] = static_cast<uint16_t>(rows_.size());
        for (const Rule& rule : rules)
            if (PrefixOf(rule.input[0], rule.input[1]) == prefix)
                rows_.push_back(&rule);
    }
    firstOfPrefix_[0x10000] = static_cast<uint16_t>(rows_.size());
}

const Rule* RuleIndex::Find(const Walk& walk, size_t length) const {
    if (walk.Pos + length > walk.text.size())
        return nullptr;
    const auto* at = reinterpret_cast<const unsigned char*>(walk.text.data()) + walk.Pos;
    const unsigned prefix = PrefixOf(LowerCase[at[0]], LowerCase[at[1]]);
    for (uint16_t i = firstOfPrefix_[prefix]; i < firstOfPrefix_[prefix + 1]; ++i) {
        const Rule* rule = rows_[i];
        if (length == 2 || LowerCase[at[2]] == static_cast<unsigned char>(rule->input[2]))
            return rule;
    }
    return nullptr;
}

// The rows list their letters in UTF-8; all of them lie in Latin-1, where code page 1252 has
// the same values.
SingleIndex::SingleIndex(std::span<const Rule> rules) {
    for (const Rule& rule : rules) {
        const std::string_view utf8 = rule.input;
        for (size_t i = 0; i < utf8.size(); ++i) {
            auto c = static_cast<unsigned char>(utf8[i]);
            if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size())
                c = static_cast<unsigned char>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F));
            if (!byByte_[c])
                byByte_[c] = &rule;
        }
    }
}

void RunWalk(Walk& walk, const Mode& mode) {
    if (walk.text.empty())
        return;
    const UserRules user(walk.settings, mode);
    const std::span<const UserRule> additional(user.additional.data(), user.additionalCount);
    const std::span<const UserRule> marks(user.marks.data(), user.markCount);
    walk.PrevClass = 5;
    walk.HookClass = 0;
    walk.Pos = 0;
    while (walk.Pos < walk.text.size()) {
        // Most characters begin no rule of any step but the last.
        if (user.starts[static_cast<unsigned char>(walk.text[walk.Pos])] == 0) {
            MatchSingle(walk, mode.singles);
            continue;
        }
        if (walk.settings.OfTheSign == -1)
            MatchOfThe(walk);
        MatchLonger(walk, 3, mode.triples, user, mode.formatMarksInLongerSteps);
        MatchLonger(walk, 2, mode.pairs, user, mode.formatMarksInLongerSteps);
        MatchPunctuation(walk);
        MatchNumber(walk);
        if (user.MayMatch(walk, AdditionalStep))
            MatchUserRule(walk, additional, 1, true);
        if (user.MayMatch(walk, MarkStep) && MatchUserRule(walk, marks, 1, false))
            continue;
        MatchSingle(walk, mode.singles);
    }
}

bool IsWordEndFollower(int follower) {
    switch (follower) {
    case NoCharacter:
    case ' ':
    case '.':
    case ',':
    case ':':
    case ';':
    case '-':
    case '?':
    case '!':
        return true;
    default:
        return false;
    }
}

void WriteSCurl(Walk& walk) {
    static constexpr std::array<char, 4> SCurlOf = {0, '\x2B', '\x5F', '\x7C'};
    walk.out += SCurlOf[walk.HookClass];
    walk.PrevClass = 5;
}

void PlaceShortVowel(Walk& walk, const TehtaArray& tehta, bool exchangeOneAndTwo) {
    switch (walk.PrevClass) {
    case 5:
    case 0:
        walk.Write(0x60);
        walk.Write(tehta[3]);
        walk.SetClasses(0, 0);
        return;
    case 1:
        walk.Write(tehta[exchangeOneAndTwo ? 1 : 2]);
        break;
    case 2:
        walk.Write(tehta[exchangeOneAndTwo ? 2 : 1]);
        break;
    case 3:
        walk.Write(tehta[0]);
        break;
    default:
        return; // after a numeral the vowel is consumed without a sign
    }
    walk.PrevClass = 0;
}

void PlaceLongVowel(Walk& walk, const TehtaArray& tehta) {
    walk.Write(0x7E);
    walk.Write(tehta[3]);
    walk.SetClasses(0, 0);
}

void HRule(Walk& walk, int) {
    if (walk.settings.HTengwa == 1) {
        walk.Write(0x39);
        walk.SetClasses(1, 0);
    } else {
        walk.Write(0x81);
        walk.SetClasses(0, 0);
    }
}

} // namespace veldrask::engine
