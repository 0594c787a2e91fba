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

// The longest code string of a single-character row that the walk copies without its rule.
constexpr size_t ReadyLength = 11;

// A single-character row made ready for one run: its codes with the sign arrays filled in, so
// that writing it is a copy. Rows that need code, or whose signs are too long, keep their rule.
struct ReadySingle {
    std::array<char, ReadyLength> codes{};
    uint8_t length = 0;
    int16_t prevClass = Keep;
    int16_t hookClass = Keep;
    const Rule* rule = nullptr;
};

// The user's rules of one run (additional tengwar and active format marks, in the order they are
// tried), the filter of the run and the single-character table made ready for it.
struct RunRules {
    std::array<UserRule, 8> additional{};
    size_t additionalCount = 0;
    std::array<UserRule, 3> marks{};
    size_t markCount = 0;
    std::array<uint8_t, 256> userStepsAt{}; // StepBits of the user's rules by the byte at Pos
    std::array<ReadySingle, 256> singles{}; // by the byte at Pos, not case-folded
    const Mode& mode;

    RunRules(const Settings& s, const Mode& m) : mode(m) {
        Collect(s);
        for (size_t i = 0; i < additionalCount; ++i)
            for (int c = 0; c < 256; ++c)
                if (LowerCase[c] == static_cast<unsigned char>(additional[i].input[0]))
                    userStepsAt[c] |= StepOfLength(additional[i].input.size(), AdditionalStep);
        for (size_t i = 0; i < markCount; ++i)
            userStepsAt[static_cast<unsigned char>(marks[i].input[0])] |=
                StepOfLength(marks[i].input.size(), MarkStep);
        if (s.OfTheSign == -1)
            userStepsAt['o'] |= OfTheStep, userStepsAt['O'] |= OfTheStep;
        for (int c = 0; c < 256; ++c)
            singles[c] = Ready(s, mode.singles.Find(static_cast<unsigned char>(c)));
    }

    // The steps that can act at walk.Pos; near the end of the text every step must look.
    uint8_t StepsAt(const Walk& walk) const {
        if (walk.Pos >= walk.text.size())
            return 0;
        const auto* at = reinterpret_cast<const unsigned char*>(walk.text.data()) + walk.Pos;
        if (walk.text.size() - walk.Pos < 3)
            return 0xFF;
        return mode.stepsAt[at[0] << 8 | at[1]] | userStepsAt[at[0]];
    }
    bool MayMatch(const Walk& walk, StepBit step) const { return (StepsAt(walk) & step) != 0; }

  private:
    static uint8_t StepOfLength(size_t length, StepBit singleStep) {
        return length == 3 ? TripleStep : length == 2 ? PairStep : singleStep;
    }

    static ReadySingle Ready(const Settings& s, const Rule* rule) {
        ReadySingle ready;
        if (!rule)
            return ready;
        std::string codes;
        Walk scratch{s, {}, codes};
        for (Code code : rule->codes)
            if (code != 0)
                scratch.Write(code);
        if (rule->apply || codes.size() > ReadyLength) {
            ready.rule = rule;
            return ready;
        }
        std::copy(codes.begin(), codes.end(), ready.codes.begin());
        ready.length = static_cast<uint8_t>(codes.size());
        ready.prevClass = rule->prevClass;
        ready.hookClass = rule->hookClass;
        return ready;
    }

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
void MatchLonger(Walk& walk, size_t length, const RuleIndex& rows, const RunRules& run) {
    const std::span<const UserRule> additional(run.additional.data(), run.additionalCount);
    const std::span<const UserRule> marks(run.marks.data(), run.markCount);
    const StepBit step = length == 3 ? TripleStep : PairStep;
    while (run.MayMatch(walk, step)) {
        if (MatchUserRule(walk, additional, length, true))
            continue;
        if (run.mode.formatMarksInLongerSteps && MatchUserRule(walk, marks, length, false))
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

// The single-character step, which always consumes one character.
void MatchSingle(Walk& walk, const RunRules& run) {
    if (walk.Pos < walk.text.size()) {
        const ReadySingle& single = run.singles[static_cast<unsigned char>(walk.text[walk.Pos])];
        if (single.rule) {
            ApplyRule(walk, *single.rule, walk.CharAt(walk.Pos + 1));
        } else {
            for (uint8_t i = 0; i < single.length; ++i)
                walk.out.push_back(single.codes[i]);
            walk.SetClasses(single.prevClass, single.hookClass);
        }
    }
    ++walk.Pos;
}

// One iteration of the walk: every step in its fixed order, each skipped where the filter
// says it cannot act.
void RunIteration(Walk& walk, const RunRules& run) {
    if (walk.settings.OfTheSign == -1 && run.MayMatch(walk, OfTheStep))
        MatchOfThe(walk);
    MatchLonger(walk, 3, run.mode.triples, run);
    MatchLonger(walk, 2, run.mode.pairs, run);
    if (run.MayMatch(walk, PunctuationStep))
        MatchPunctuation(walk);
    if (run.MayMatch(walk, NumberStep))
        MatchNumber(walk);
    const std::span<const UserRule> additional(run.additional.data(), run.additionalCount);
    if (run.MayMatch(walk, AdditionalStep))
        MatchUserRule(walk, additional, 1, true);
    const std::span<const UserRule> marks(run.marks.data(), run.markCount);
    if (run.MayMatch(walk, MarkStep) && MatchUserRule(walk, marks, 1, false))
        return;
    MatchSingle(walk, run);
}

unsigned PrefixOf(const Rule& rule) {
    return static_cast<unsigned char>(rule.input[0]) << 8 |
           static_cast<unsigned char>(rule.input[1]);
}

} // namespace

RuleIndex::RuleIndex(std::span<const Rule> rules) : firstOfPrefix_(0x10001) {
    for (const Rule& rule : rules)
        rows_.push_back(&rule);
    std::ranges::stable_sort(rows_, {}, [](const Rule* rule) { return PrefixOf(*rule); });
    size_t row = 0;
    for (unsigned prefix = 0; prefix <= 0x10000; ++prefix) {
        while (row < rows_.size() && PrefixOf(*rows_[row]) < prefix)
            ++row;
        firstOfPrefix_[prefix] = static_cast<uint16_t>(row);
    }
}

const Rule* RuleIndex::Find(const Walk& walk, size_t length) const {
    if (walk.Pos + length > walk.text.size())
        return nullptr;
    const auto* at = reinterpret_cast<const unsigned char*>(walk.text.data()) + walk.Pos;
    const unsigned prefix = LowerCase[at[0]] << 8 | LowerCase[at[1]];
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

Mode::Mode(std::span<const Rule> triples, std::span<const Rule> pairs,
           std::span<const Rule> singles, bool formatMarksInLongerSteps)
    : tripleRows(triples), pairRows(pairs), singleRows(singles), triples(triples), pairs(pairs),
      singles(singles), formatMarksInLongerSteps(formatMarksInLongerSteps) {
    std::array<uint8_t, 0x10000> byFoldedPrefix{};
    for (const Rule& rule : triples)
        byFoldedPrefix[PrefixOf(rule)] |= TripleStep;
    for (const Rule& rule : pairs)
        byFoldedPrefix[PrefixOf(rule)] |= PairStep;
    for (unsigned first = 0; first < 256; ++first) {
        uint8_t single = IsPunctuation(static_cast<unsigned char>(first)) ? PunctuationStep : 0;
        if (first >= '0' && first <= '9')
            single |= NumberStep;
        for (unsigned second = 0; second < 256; ++second)
            stepsAt[first << 8 | second] =
                byFoldedPrefix[LowerCase[first] << 8 | LowerCase[second]] | single;
    }
    stepsAt['-' << 8 | '-'] |= PairStep; // the dash rule
}

void RunWalk(Walk& walk, const Mode& mode) {
    if (walk.text.empty())
        return;
    const RunRules run(walk.settings, mode);
    walk.PrevClass = 5;
    walk.HookClass = 0;
    walk.Pos = 0;
    while (walk.Pos < walk.text.size()) {
        // Most positions begin no rule of any step but the last.
        if (run.StepsAt(walk) == 0)
            MatchSingle(walk, run);
        else
            RunIteration(walk, run);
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
