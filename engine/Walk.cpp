// The walk. A filter of the run says, from the two bytes at a position, which steps can act
// there, and every row is worked out once per run into ready entries (its codes and the classes
// it leaves, for every pair of classes before it). Most of a text then goes through one tight
// loop that copies entries; the rest runs the steps one by one in their fixed order.
#include "engine/Walk.h"

#include <algorithm>
#include <cstring>

namespace veldrask::engine {

namespace {

// A user-defined sequence (additional tengwa or format mark) with the code it forces.
struct UserRule {
    std::string_view input;
    char code;
    int16_t prevClass;
    int16_t hookClass;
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

// The user's rules of one kind, grouped by length, each group in the order its rules are tried.
class UserRules {
  public:
    void Add(const UserRule& rule) { rules_[count_++] = rule; }
    // To be called once all rules are added.
    void Group() {
        std::stable_sort(
            rules_.begin(), rules_.begin() + count_,
            [](const UserRule& a, const UserRule& b) { return a.input.size() < b.input.size(); });
        for (size_t length = 0; length < firstOfLength_.size(); ++length)
            firstOfLength_[length] = static_cast<uint8_t>(
                std::find_if(rules_.begin(), rules_.begin() + count_,
                             [length](const UserRule& r) { return r.input.size() >= length; }) -
                rules_.begin());
    }
    std::span<const UserRule> All() const { return {rules_.data(), count_}; }
    std::span<const UserRule> OfLength(size_t length) const {
        const size_t end = length + 1 < firstOfLength_.size() ? firstOfLength_[length + 1] : count_;
        return {rules_.data() + firstOfLength_[length], end - firstOfLength_[length]};
    }

  private:
    std::array<UserRule, 8> rules_{};
    size_t count_ = 0;
    std::array<uint8_t, 4> firstOfLength_{}; // rules of lengths 0 to 3
};

// Tries the user rules of one length; on a match writes the code and advances Pos by `length`.
// Near the end of the text only the rules as long as what is left can match.
bool MatchUserRule(Walk& walk, const UserRules& rules, size_t length, bool fold) {
    const size_t available =
        std::min(length, walk.text.size() - std::min(walk.Pos, walk.text.size()));
    for (const UserRule& rule : rules.OfLength(available)) {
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

// The classes a rule can meet, PrevClass 0 to Cluster and HookClass 0 to CurlBar, as one number:
// the class pair PrevClass * HookClasses + HookClass.
constexpr int HookClasses = CurlBar + 1;
constexpr int ClassPairs = (Cluster + 1) * HookClasses;

// The walk's class pair, or -1 where a class lies outside the pairs.
int ClassPairOf(const Walk& walk) {
    const bool inRange = walk.PrevClass >= 0 && walk.PrevClass < ClassPairs / HookClasses &&
                         walk.HookClass >= 0 && walk.HookClass < HookClasses;
    return inRange ? walk.PrevClass * HookClasses + walk.HookClass : -1;
}

void SetClassPair(Walk& walk, int classPair) {
    walk.PrevClass = static_cast<int16_t>(classPair / HookClasses);
    walk.HookClass = static_cast<int16_t>(classPair % HookClasses);
}

// What a row writes, and the class pair it leaves, after one class pair: eight bytes, so that
// the walk's hot path finds the next entry in one load. A row that looks at the follower, or
// writes more than `codes` holds, is not ready.
struct ReadyRule {
    static constexpr uint8_t NotWorkedOut = 0xFE;
    static constexpr uint8_t NotReady = 0xFF;
    std::array<char, 6> codes{};
    uint8_t length = NotReady;
    uint8_t classPair = 0;

    bool Ready() const { return length < NotWorkedOut; }
};

// What a step wrote on a scratch walk, as an entry of the ready tables.
ReadyRule Ready(const std::string& codes, const Walk& scratch) {
    ReadyRule ready;
    const int after = ClassPairOf(scratch);
    if (codes.size() > ready.codes.size() || after < 0)
        return ready;
    std::copy(codes.begin(), codes.end(), ready.codes.begin());
    ready.length = static_cast<uint8_t>(codes.size());
    ready.classPair = static_cast<uint8_t>(after);
    return ready;
}

// A table's rows worked out for one run's settings and for every class pair, so that the walk
// copies a row's codes instead of applying the row. Row 0 stands for "no row": nothing is
// written; row r + 1 is the table's row r.
class ReadyRows {
  public:
    ReadyRows(const Settings& s, std::span<const Rule> rows)
        : settings_(s), rows_(rows), ready_((rows.size() + 1) * ClassPairs),
          byFollower_(rows.size() + 1) {
        for (int classPair = 0; classPair < ClassPairs; ++classPair) {
            Entry(0, classPair) = {{}, 0, static_cast<uint8_t>(classPair)};
            for (size_t row = 0; row < rows.size(); ++row)
                Entry(row + 1, classPair) =
                    rows[row].byFollower ? ReadyRule{} : Prepare(rows[row], classPair, NoCharacter);
        }
    }

    const ReadyRule& At(size_t row, int classPair) const { return Row(row)[classPair]; }
    // The entries of one row, by class pair.
    const ReadyRule* Row(size_t row) const { return &ready_[row * ClassPairs]; }
    size_t RowOf(const Rule& rule) const { return &rule - rows_.data() + 1; }

    bool LooksAtFollower(size_t row) const { return row != 0 && rows_[row - 1].byFollower; }
    // A row that looks at the follower, worked out on first use for each class pair and
    // follower byte.
    const ReadyRule& AtFollower(size_t row, int classPair, unsigned char follower) {
        std::vector<ReadyRule>& entries = byFollower_[row];
        if (entries.empty())
            entries.assign(ClassPairs * 256, {{}, ReadyRule::NotWorkedOut, 0});
        ReadyRule& entry = entries[classPair * 256 + follower];
        if (entry.length == ReadyRule::NotWorkedOut)
            entry = Prepare(rows_[row - 1], classPair, follower);
        return entry;
    }

    // Applies a row that matched `length` characters at Pos: a copy where the row is ready.
    void Apply(Walk& walk, size_t row, size_t length) const {
        if (const int classPair = ClassPairOf(walk); classPair >= 0) {
            const ReadyRule& ready = At(row, classPair);
            if (ready.Ready()) {
                walk.Write(std::string_view(ready.codes.data(), ready.length));
                SetClassPair(walk, ready.classPair);
                return;
            }
        }
        ApplyRule(walk, rows_[row - 1], walk.CharAt(walk.Pos + length));
    }

  private:
    ReadyRule& Entry(size_t row, int classPair) { return ready_[row * ClassPairs + classPair]; }

    ReadyRule Prepare(const Rule& rule, int classPair, int follower) const {
        std::string codes;
        Walk scratch{settings_, {}, codes};
        SetClassPair(scratch, classPair);
        ApplyRule(scratch, rule, follower);
        return Ready(codes, scratch);
    }

    const Settings& settings_;
    std::span<const Rule> rows_;
    std::vector<ReadyRule> ready_;
    std::vector<std::vector<ReadyRule>> byFollower_; // by row: empty until the row is first met
};

// What one run works with: the user's rules (additional tengwar and active format marks), the
// filter of the run, and the mode's rows and the punctuation step made ready for its settings.
struct RunRules {
    UserRules additional;
    UserRules marks;
    const Mode& mode;
    // The mode's filter with the StepBits of the user's rules added.
    std::vector<uint8_t> stepsAt{mode.stepsAt.begin(), mode.stepsAt.end()};
    ReadyRows triples, pairs, singles;
    std::array<const ReadyRule*, 256> singleByByte; // the ready single row by the byte at Pos
    // The punctuation step on one mark, by the mark's byte and the class pair before it.
    std::vector<ReadyRule> punctuation = std::vector<ReadyRule>(256 * ClassPairs);

    RunRules(const Settings& s, const Mode& m)
        : mode(m), triples(s, m.tripleRows), pairs(s, m.pairRows), singles(s, m.singleRows) {
        for (int c = 0; c < 256; ++c)
            singleByByte[c] = singles.Row(mode.singles.RowOf(static_cast<unsigned char>(c)));
        for (int c = 0; c < 256; ++c)
            if (IsPunctuation(static_cast<unsigned char>(c)))
                for (int classPair = 0; classPair < ClassPairs; ++classPair)
                    punctuation[c * ClassPairs + classPair] =
                        ReadyPunctuation(s, static_cast<char>(c), classPair);
        Collect(s);
        for (const UserRule& rule : additional.All())
            AddStep(rule.input, true, StepOfLength(rule.input, AdditionalStep));
        for (const UserRule& rule : marks.All())
            if (rule.input.size() == 1 || mode.formatMarksInLongerSteps)
                AddStep(rule.input, false, StepOfLength(rule.input, MarkStep));
        if (s.OfTheSign == -1)
            AddStep("of", true, OfTheStep);
    }

    // The steps that can act where the text goes on with `first`, `second` and one more.
    uint8_t StepsAt(unsigned char first, unsigned char second) const {
        return stepsAt[first << 8 | second];
    }
    // The steps that can act at walk.Pos; near the end of the text every step must look.
    uint8_t StepsAt(const Walk& walk) const {
        if (walk.Pos >= walk.text.size())
            return 0;
        if (walk.text.size() - walk.Pos < 3)
            return 0xFF;
        const auto* at = reinterpret_cast<const unsigned char*>(walk.text.data()) + walk.Pos;
        return StepsAt(at[0], at[1]);
    }

  private:
    static ReadyRule ReadyPunctuation(const Settings& s, char mark, int classPair) {
        std::string codes;
        Walk scratch{s, std::string_view(&mark, 1), codes};
        SetClassPair(scratch, classPair);
        MatchPunctuation(scratch);
        return Ready(codes, scratch);
    }

    static StepBit StepOfLength(std::string_view input, StepBit singleStep) {
        return input.size() == 1 ? singleStep : SharedLongerStep;
    }

    // Adds `step` where the two bytes at Pos begin `input`, compared case-folded where `fold`.
    void AddStep(std::string_view input, bool fold, StepBit step) {
        const auto matches = [fold](unsigned c, char wanted) {
            return (fold ? LowerCase[c] : c) == static_cast<unsigned char>(wanted);
        };
        for (unsigned first = 0; first < 256; ++first) {
            if (!matches(first, input[0]))
                continue;
            for (unsigned second = 0; second < 256; ++second)
                if (input.size() == 1 || matches(second, input[1]))
                    stepsAt[first << 8 | second] |= step;
        }
    }

    void Collect(const Settings& s) {
        const std::array<UserRule, 8> additionalTengwar = {{
            {s.ATA1, '\x21', Tengwa1, CurlPlus},
            {s.ATA2, '\x51', Tengwa1, CurlPlus},
            {s.ATA3, '\x41', Tengwa2, CurlBar},
            {s.ATA4, '\x5A', Tengwa2, CurlBar},
            {s.ATB1, '\x40', Tengwa3, CurlPlus},
            {s.ATB2, '\x57', Tengwa3, CurlPlus},
            {s.ATB3, '\x53', Tengwa3, CurlBar},
            {s.ATB4, '\x58', Tengwa3, CurlBar},
        }};
        for (const UserRule& rule : additionalTengwar)
            if (!rule.input.empty() && rule.input.size() <= 3)
                additional.Add(rule);
        const std::array<std::pair<UserRule, int16_t>, 3> formatMarks = {{
            {{s.FormateraH, '\x81', NoCarrier, NoCurl}, s.HLetFormatera},
            {{s.FormateraHW, '\x6F', Tengwa2, NoCurl}, s.HWLetFormatera},
            {{s.FormateraR, '\x36', Tengwa1, CurlPlus}, s.RLetFormatera},
        }};
        for (const auto& [rule, flag] : formatMarks)
            if (flag != 0 && !rule.input.empty() && rule.input.size() <= 3)
                marks.Add(rule);
        additional.Group();
        marks.Group();
    }
};

// The filter at the walk's position during one iteration, worked out again only when a step
// has moved Pos.
class StepsHere {
  public:
    StepsHere(const Walk& walk, const RunRules& run) : walk_(walk), run_(run) {}
    bool May(uint8_t steps) {
        if (walk_.Pos != pos_) {
            pos_ = walk_.Pos;
            steps_ = run_.StepsAt(walk_);
        }
        return (steps_ & steps) != 0;
    }

  private:
    const Walk& walk_;
    const RunRules& run_;
    size_t pos_ = SIZE_MAX;
    uint8_t steps_ = 0;
};

// The "of the" sign, tried once per iteration.
void MatchOfThe(Walk& walk) {
    static constexpr std::string_view OfThe = "of the";
    if (!MatchesAt(walk, OfThe, OfThe.size(), true))
        return;
    walk.Write(0x57);
    walk.Write(D2);
    walk.SetClasses(Tengwa3, NoCurl);
    walk.Pos += OfThe.size();
}

enum class DashResult { None, Written, EndStep };

DashResult MatchDash(Walk& walk) {
    if (walk.CharAt(walk.Pos) != '-' || walk.CharAt(walk.Pos + 1) != '-')
        return DashResult::None;
    if (walk.settings.Talstreck == 0)
        return DashResult::EndStep;
    walk.Write(0xFC);
    walk.SetClasses(WordStart, NoCurl);
    walk.Pos += 2;
    return DashResult::Written;
}

// The triple (length 3) or pair (length 2) step: user rules of that length, then the
// dash rule in the pair step, then the mode's rows; starts over after every match.
void MatchLonger(Walk& walk, size_t length, const RuleIndex& rows, const ReadyRows& ready,
                 const RunRules& run, StepsHere& here) {
    const StepBit step = length == 3 ? TripleStep : PairStep;
    while (here.May(step | SharedLongerStep)) {
        if (here.May(SharedLongerStep)) {
            if (MatchUserRule(walk, run.additional, length, true))
                continue;
            if (run.mode.formatMarksInLongerSteps && MatchUserRule(walk, run.marks, length, false))
                continue;
            if (length == 2) {
                const DashResult dash = MatchDash(walk);
                if (dash == DashResult::Written)
                    continue;
                if (dash == DashResult::EndStep)
                    return;
            }
        }
        const Rule* rule = rows.Find(walk, length);
        if (!rule)
            return;
        ready.Apply(walk, ready.RowOf(*rule), length);
        walk.Pos += length;
    }
}

// The single-character step, which always consumes one character.
void MatchSingle(Walk& walk, const RunRules& run) {
    if (walk.Pos < walk.text.size()) {
        const size_t row = run.mode.singles.RowOf(static_cast<unsigned char>(walk.text[walk.Pos]));
        if (row != 0)
            run.singles.Apply(walk, row, 1);
    }
    ++walk.Pos;
}

// The entry of a row that `step` matched at `at` (0: the single-character step) where the row
// looks at the follower, at the character after the `length` matched.
const ReadyRule& FollowerEntry(RunRules& run, StepBit step, const unsigned char* at,
                               size_t classPair, size_t length) {
    ReadyRows& rows = step == 0 ? run.singles : step == PairStep ? run.pairs : run.triples;
    const size_t row = step == 0          ? run.mode.singles.RowOf(at[0])
                       : step == PairStep ? run.mode.pairRowAt[at[0] << 8 | at[1]]
                                          : rows.RowOf(*run.mode.triples.Find(at, 3));
    if (!rows.LooksAtFollower(row))
        return rows.At(row, static_cast<int>(classPair));
    return rows.AtFollower(row, static_cast<int>(classPair), at[length]);
}

// Whole iterations of the walk from walk.Pos on, and the pair step that begins one, for as long
// as they consist of ready rows of the mode: a single-character row where no other step can act,
// a pair row where only the mode's pair rows can. The codes are copied, gathered in a small
// buffer, with the walk's state in locals. Returns the step at which the iteration at walk.Pos
// goes on.
StepBit MatchReadyRows(Walk& walk, RunRules& run) {
    if (ClassPairOf(walk) < 0)
        return OfTheStep;
    size_t classPair = static_cast<size_t>(ClassPairOf(walk));
    StepBit step = OfTheStep;
    const auto* text = reinterpret_cast<const unsigned char*>(walk.text.data());
    const size_t end = walk.text.size() < 3 ? 0 : walk.text.size() - 2;
    size_t pos = walk.Pos;
    std::array<char, 256> buffer;
    size_t used = 0;
    while (pos < end) {
        const uint8_t ahead = run.StepsAt(text[pos], text[pos + 1]) & ~(step - 1);
        if ((ahead & (OfTheStep | SharedLongerStep)) != 0)
            break;
        const ReadyRule* ready;
        size_t length = 1;
        // The first step that can act; a step that matches starts over, and a single-character
        // row ends the iteration.
        const auto first = static_cast<StepBit>(ahead & -ahead);
        if (first == 0) {
            ready = &run.singleByByte[text[pos]][classPair];
        } else if (first == TripleStep) {
            const Rule* rule = run.mode.triples.Find(text + pos, 3);
            if (!rule) {
                step = PairStep;
                continue;
            }
            ready = &run.triples.At(run.triples.RowOf(*rule), static_cast<int>(classPair));
            length = 3;
        } else if (first == PairStep) {
            ready = &run.pairs.Row(run.mode.pairRowAt[text[pos] << 8 | text[pos + 1]])[classPair];
            length = 2;
        } else if (first == PunctuationStep) {
            ready = &run.punctuation[text[pos] * ClassPairs + classPair];
        } else {
            break;
        }
        if (!ready->Ready() && first != PunctuationStep)
            ready = &FollowerEntry(run, first, text + pos, classPair, length);
        if (!ready->Ready())
            break;
        if (used > buffer.size() - sizeof *ready) {
            walk.out.append(buffer.data(), used);
            used = 0;
        }
        std::memcpy(buffer.data() + used, ready, sizeof *ready); // the codes and some more
        used += ready->length;
        classPair = ready->classPair;
        pos += length;
        step = first == 0 ? OfTheStep : first;
    }
    walk.out.append(buffer.data(), used);
    walk.Pos = pos;
    SetClassPair(walk, static_cast<int>(classPair));
    return step;
}

// One iteration of the walk from step `from` (at most PunctuationStep) on: every step in its fixed
// order, each skipped where the filter says it cannot act.
void RunIteration(Walk& walk, const RunRules& run, StepBit from) {
    StepsHere here(walk, run);
    if (from <= OfTheStep && walk.settings.OfTheSign == -1 && here.May(OfTheStep))
        MatchOfThe(walk);
    if (from <= TripleStep && here.May(TripleStep | SharedLongerStep))
        MatchLonger(walk, 3, run.mode.triples, run.triples, run, here);
    if (from <= PairStep && here.May(PairStep | SharedLongerStep))
        MatchLonger(walk, 2, run.mode.pairs, run.pairs, run, here);
    if (here.May(PunctuationStep))
        MatchPunctuation(walk);
    if (here.May(NumberStep))
        MatchNumber(walk);
    if (here.May(AdditionalStep))
        MatchUserRule(walk, run.additional, 1, true);
    if (here.May(MarkStep) && MatchUserRule(walk, run.marks, 1, false))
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
    return Find(reinterpret_cast<const unsigned char*>(walk.text.data()) + walk.Pos, length);
}

const Rule* RuleIndex::Find(const unsigned char* at, size_t length) const {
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
    std::array<uint8_t, 256> byFoldedByte{};
    for (size_t row = 0; row < rules.size(); ++row) {
        const std::string_view utf8 = rules[row].input;
        for (size_t i = 0; i < utf8.size(); ++i) {
            auto c = static_cast<unsigned char>(utf8[i]);
            if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size())
                c = static_cast<unsigned char>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F));
            if (byFoldedByte[c] == 0)
                byFoldedByte[c] = static_cast<uint8_t>(row + 1);
        }
    }
    for (int c = 0; c < 256; ++c)
        rowOf_[c] = byFoldedByte[LowerCase[c]];
}

Mode::Mode(std::span<const Rule> triples, std::span<const Rule> pairs,
           std::span<const Rule> singles, bool formatMarksInLongerSteps)
    : tripleRows(triples), pairRows(pairs), singleRows(singles), triples(triples), pairs(pairs),
      singles(singles), formatMarksInLongerSteps(formatMarksInLongerSteps) {
    std::array<uint8_t, 0x10000> byFoldedPrefix{};
    std::array<uint8_t, 0x10000> pairRowByFoldedPrefix{};
    for (const Rule& rule : triples)
        byFoldedPrefix[PrefixOf(rule)] |= TripleStep;
    for (size_t row = pairs.size(); row-- > 0;) {
        byFoldedPrefix[PrefixOf(pairs[row])] |= PairStep;
        pairRowByFoldedPrefix[PrefixOf(pairs[row])] = static_cast<uint8_t>(row + 1);
    }
    for (unsigned first = 0; first < 256; ++first) {
        uint8_t single = IsPunctuation(static_cast<unsigned char>(first)) ? PunctuationStep : 0;
        if (first >= '0' && first <= '9')
            single |= NumberStep;
        for (unsigned second = 0; second < 256; ++second) {
            const unsigned folded = LowerCase[first] << 8 | LowerCase[second];
            stepsAt[first << 8 | second] = byFoldedPrefix[folded] | single;
            pairRowAt[first << 8 | second] = pairRowByFoldedPrefix[folded];
        }
    }
    stepsAt['-' << 8 | '-'] |= SharedLongerStep; // the dash rule
}

void RunWalk(Walk& walk, const Mode& mode) {
    if (walk.text.empty())
        return;
    RunRules run(walk.settings, mode);
    walk.PrevClass = WordStart;
    walk.HookClass = NoCurl;
    walk.Pos = 0;
    while (walk.Pos < walk.text.size()) {
        const StepBit step = MatchReadyRows(walk, run);
        if (walk.Pos < walk.text.size())
            RunIteration(walk, run, step);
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
    walk.PrevClass = WordStart;
}

void PlaceShortVowel(Walk& walk, const TehtaArray& tehta, bool exchangeOneAndTwo) {
    switch (walk.PrevClass) {
    case WordStart:
    case NoCarrier:
        walk.Write(0x60);
        walk.Write(tehta[3]);
        walk.SetClasses(NoCarrier, NoCurl);
        return;
    case Tengwa1:
        walk.Write(tehta[exchangeOneAndTwo ? 1 : 2]);
        break;
    case Tengwa2:
        walk.Write(tehta[exchangeOneAndTwo ? 2 : 1]);
        break;
    case Tengwa3:
        walk.Write(tehta[0]);
        break;
    default:
        return; // after a numeral the vowel is consumed without a sign
    }
    walk.PrevClass = NoCarrier;
}

void PlaceLongVowel(Walk& walk, const TehtaArray& tehta) {
    walk.Write(0x7E);
    walk.Write(tehta[3]);
    walk.SetClasses(NoCarrier, NoCurl);
}

void HRule(Walk& walk) {
    if (walk.settings.HTengwa == 1) {
        walk.Write(0x39);
        walk.SetClasses(Tengwa1, NoCurl);
    } else {
        walk.Write(0x81);
        walk.SetClasses(NoCarrier, NoCurl);
    }
}

} // namespace veldrask::engine
