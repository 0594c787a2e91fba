// The walk made fast. A filter of the run says, from the two bytes at a position, which steps can
// act there, and every row is worked out once per run into ready entries (its codes and the
// classes it leaves, for every pair of classes before it). Most of a text then goes through one
// tight loop that copies entries; the rest runs the steps one by one in their fixed order, each
// skipped where the filter says it cannot act.
#include "engine/FastWalk.h"

#include "engine/Cp1252.h"
#include "engine/SharedRules.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace veldrask::engine {

namespace {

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

unsigned PrefixOf(const Rule& rule) {
    return static_cast<unsigned char>(rule.input[0]) << 8 |
           static_cast<unsigned char>(rule.input[1]);
}

// The rows of a pair or triple table grouped by their first two characters, in table order,
// so that a position is compared only with the rows that can match there.
class RuleIndex {
  public:
    explicit RuleIndex(std::span<const Rule> rules) : firstOfPrefix_(0x10001) {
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

    // The first row whose input equals the case-folded `length` characters at walk.Pos.
    const Rule* Find(const Walk& walk, size_t length) const {
        if (walk.Pos + length > walk.text.size())
            return nullptr;
        return Find(reinterpret_cast<const unsigned char*>(walk.text.data()) + walk.Pos, length);
    }

    // The same at `at`, where at least `length` characters are left.
    const Rule* Find(const unsigned char* at, size_t length) const {
        const unsigned prefix = LowerCase[at[0]] << 8 | LowerCase[at[1]];
        for (uint16_t i = firstOfPrefix_[prefix]; i < firstOfPrefix_[prefix + 1]; ++i) {
            const Rule* rule = rows_[i];
            if (length == 2 || LowerCase[at[2]] == static_cast<unsigned char>(rule->input[2]))
                return rule;
        }
        return nullptr;
    }

  private:
    std::vector<uint16_t> firstOfPrefix_; // rows_[firstOfPrefix_[k] .. firstOfPrefix_[k + 1])
    std::vector<const Rule*> rows_;
};

// The single-character table as a lookup by byte: the first row that lists a character wins.
class SingleIndex {
  public:
    explicit SingleIndex(std::span<const Rule> rules) {
        std::array<uint8_t, 256> byFoldedByte{};
        for (size_t row = 0; row < rules.size(); ++row)
            for (const char c : Utf8ToCp1252(rules[row].input))
                if (byFoldedByte[static_cast<unsigned char>(c)] == 0)
                    byFoldedByte[static_cast<unsigned char>(c)] = static_cast<uint8_t>(row + 1);
        for (int c = 0; c < 256; ++c)
            rowOf_[c] = byFoldedByte[LowerCase[c]];
    }

    // 1 + the index of the row that takes `c`, or 0 where no row does.
    size_t RowOf(unsigned char c) const { return rowOf_[c]; }

  private:
    std::array<uint8_t, 256> rowOf_{}; // by the byte, not case-folded
};

} // namespace

// A mode's tables indexed once, for every run in that mode.
struct ModeIndex {
    explicit ModeIndex(const Mode& mode);

    const Mode& rules;
    RuleIndex triples;
    RuleIndex pairs;
    SingleIndex singles;
    // The StepBits of the mode's own rules by the two bytes at Pos (not case-folded), where at
    // least three characters are left; the user's rules of a run add theirs.
    std::array<uint8_t, 0x10000> stepsAt{};
    // 1 + the index of the pair row that the two bytes at Pos make, or 0 where they make none.
    std::array<uint8_t, 0x10000> pairRowAt{};
};

ModeIndex::ModeIndex(const Mode& mode)
    : rules(mode), triples(mode.tripleRows), pairs(mode.pairRows), singles(mode.singleRows) {
    std::array<uint8_t, 0x10000> byFoldedPrefix{};
    std::array<uint8_t, 0x10000> pairRowByFoldedPrefix{};
    for (const Rule& rule : mode.tripleRows)
        byFoldedPrefix[PrefixOf(rule)] |= TripleStep;
    for (size_t row = mode.pairRows.size(); row-- > 0;) {
        byFoldedPrefix[PrefixOf(mode.pairRows[row])] |= PairStep;
        pairRowByFoldedPrefix[PrefixOf(mode.pairRows[row])] = static_cast<uint8_t>(row + 1);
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
    stepsAt[PrefixOf(Dash())] |= SharedLongerStep;
}

namespace {

// A user's rule that takes part in a run, with its sequence.
struct ActiveRule {
    std::string_view sequence;
    const UserRule* rule;
};

// The user's rules of one kind that take part in a run, grouped by length, each group in the
// order its rules are tried.
class UserRulesByLength {
  public:
    UserRulesByLength(const Settings& s, std::span<const UserRule> rules) {
        for (const UserRule& rule : rules)
            if (const std::string_view sequence = rule.SequenceIn(s); !sequence.empty())
                rules_[count_++] = {sequence, &rule};
        std::stable_sort(rules_.begin(), rules_.begin() + count_,
                         [](const ActiveRule& a, const ActiveRule& b) {
                             return a.sequence.size() < b.sequence.size();
                         });
        for (size_t length = 0; length < firstOfLength_.size(); ++length)
            firstOfLength_[length] =
                static_cast<uint8_t>(std::find_if(rules_.begin(), rules_.begin() + count_,
                                                  [length](const ActiveRule& r) {
                                                      return r.sequence.size() >= length;
                                                  }) -
                                     rules_.begin());
    }

    std::span<const ActiveRule> All() const { return {rules_.data(), count_}; }
    std::span<const ActiveRule> OfLength(size_t length) const {
        const size_t end = length + 1 < firstOfLength_.size() ? firstOfLength_[length + 1] : count_;
        return {rules_.data() + firstOfLength_[length], end - firstOfLength_[length]};
    }

  private:
    std::array<ActiveRule, 8> rules_{};
    size_t count_ = 0;
    std::array<uint8_t, LongestUserSequence + 1> firstOfLength_{}; // by length, from 0
};

// Tries the user rules of one length, as MatchUserRule does. Near the end of the text only the
// rules as long as what is left can match.
bool MatchByLength(Walk& walk, const UserRulesByLength& rules, size_t length, Compare compare) {
    const size_t available =
        std::min(length, walk.text.size() - std::min(walk.Pos, walk.text.size()));
    for (const ActiveRule& active : rules.OfLength(available)) {
        if (walk.TextAtPosIs(active.sequence, length, compare)) {
            active.rule->Apply(walk, length);
            return true;
        }
    }
    return false;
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
    const ModeIndex& mode;
    UserRulesByLength additional;
    UserRulesByLength marks;
    // The mode's filter with the StepBits of the user's rules added.
    std::vector<uint8_t> stepsAt{mode.stepsAt.begin(), mode.stepsAt.end()};
    ReadyRows triples, pairs, singles;
    std::array<const ReadyRule*, 256> singleByByte; // the ready single row by the byte at Pos
    // The punctuation step on one mark, by the mark's byte and the class pair before it.
    std::vector<ReadyRule> punctuation = std::vector<ReadyRule>(256 * ClassPairs);

    RunRules(const Settings& s, const ModeIndex& m)
        : mode(m), additional(s, AdditionalTengwar()), marks(s, FormatMarks()),
          triples(s, m.rules.tripleRows), pairs(s, m.rules.pairRows),
          singles(s, m.rules.singleRows) {
        for (int c = 0; c < 256; ++c)
            singleByByte[c] = singles.Row(mode.singles.RowOf(static_cast<unsigned char>(c)));
        for (int c = 0; c < 256; ++c)
            if (IsPunctuation(static_cast<unsigned char>(c)))
                for (int classPair = 0; classPair < ClassPairs; ++classPair)
                    punctuation[c * ClassPairs + classPair] =
                        ReadyPunctuation(s, static_cast<char>(c), classPair);
        for (const ActiveRule& active : additional.All())
            AddStep(active.sequence, Compare::Folded,
                    StepOfLength(active.sequence, AdditionalStep));
        for (const ActiveRule& active : marks.All())
            if (active.sequence.size() == 1 || mode.rules.formatMarksInLongerSteps)
                AddStep(active.sequence, Compare::AsWritten,
                        StepOfLength(active.sequence, MarkStep));
        if (s.OfTheSign == OfTheSignOn)
            AddStep(OfThe().input.substr(0, 2), Compare::Folded, OfTheStep);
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

    // Adds `step` where the two bytes at Pos begin `input`.
    void AddStep(std::string_view input, Compare compare, StepBit step) {
        const auto matches = [compare](unsigned c, char wanted) {
            return (compare == Compare::Folded ? LowerCase[c] : c) ==
                   static_cast<unsigned char>(wanted);
        };
        for (unsigned first = 0; first < 256; ++first) {
            if (!matches(first, input[0]))
                continue;
            for (unsigned second = 0; second < 256; ++second)
                if (input.size() == 1 || matches(second, input[1]))
                    stepsAt[first << 8 | second] |= step;
        }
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

// The triple (length 3) or pair (length 2) step: user rules of that length, then the
// dash rule in the pair step, then the mode's rows; starts over after every match.
void MatchLonger(Walk& walk, size_t length, const RuleIndex& rows, const ReadyRows& ready,
                 const RunRules& run, StepsHere& here) {
    const StepBit step = length == 3 ? TripleStep : PairStep;
    while (here.May(step | SharedLongerStep)) {
        if (here.May(SharedLongerStep)) {
            if (MatchByLength(walk, run.additional, length, Compare::Folded))
                continue;
            if (run.mode.rules.formatMarksInLongerSteps &&
                MatchByLength(walk, run.marks, length, Compare::AsWritten))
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
    if (from <= OfTheStep && walk.settings.OfTheSign == OfTheSignOn && here.May(OfTheStep))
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
        MatchByLength(walk, run.additional, 1, Compare::Folded);
    if (here.May(MarkStep) && MatchByLength(walk, run.marks, 1, Compare::AsWritten))
        return;
    MatchSingle(walk, run);
}

} // namespace

FastWalk::FastWalk(const Mode& mode) : index_(std::make_unique<const ModeIndex>(mode)) {}

FastWalk::~FastWalk() = default;

void FastWalk::Run(Walk& walk) const {
    if (walk.text.empty())
        return;
    RunRules run(walk.settings, *index_);
    walk.Restart();
    while (walk.Pos < walk.text.size()) {
        const StepBit step = MatchReadyRows(walk, run);
        if (walk.Pos < walk.text.size())
            RunIteration(walk, run, step);
    }
}

} // namespace veldrask::engine
