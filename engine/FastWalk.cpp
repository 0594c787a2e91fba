// The walk made fast; it writes what the plain walk writes. Why it is fast:
// - Which rule an iteration applies at a position depends on the text alone, never on the
//   classes. So the two bytes at a position (three where a triple, "of the" or a pair row that
//   reads the character after it could match) name a token through two tables of the run, and
//   each token is worked out once per class pair into ready codes and the classes it leaves.
//   Where the next character names its token alone (a vowel in Quenya mode, a space), the two
//   tokens are one; so are they where the iteration goes on at the next character from a later
//   step (after punctuation, a numeral or an additional tengwa of one letter) and its own token
//   would not do there. Most of a text then goes through a loop that copies ready codes, with
//   no branch that depends on the text.
// - At a reset point (ResetPoints.h) the walk goes on as a fresh one starts, so a long text is
//   cut there into four streams that the loop walks in turn: the processor overlaps their
//   chains of loads.
// - The tables are filled as the text meets them, so a short text costs little.
// Where a step has already acted in the iteration, a cache gives the token from the next step on;
// the rest (codes that are not ready, the end of the text) runs the steps one by one.
#include "engine/FastWalk.h"

#include "engine/Cp1252.h"
#include "engine/ResetPoints.h"
#include "engine/SharedRules.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace veldrask::engine {

namespace {

// The steps of one iteration, in their order.
enum Step : uint8_t {
    OfTheStep,
    TripleStep,
    PairStep,
    PunctuationStep,
    NumberStep,
    AdditionalStep,
    MarkStep,
    SingleStep,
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

    // Whether a row begins with the two characters at `at`, case-folded.
    bool HasPrefix(const unsigned char* at) const {
        const unsigned prefix = LowerCase[at[0]] << 8 | LowerCase[at[1]];
        return firstOfPrefix_[prefix] != firstOfPrefix_[prefix + 1];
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
        std::array<const Rule*, 256> byFoldedByte{};
        for (const Rule& rule : rules)
            for (const char c : Utf8ToCp1252(rule.input))
                if (!byFoldedByte[static_cast<unsigned char>(c)])
                    byFoldedByte[static_cast<unsigned char>(c)] = &rule;
        for (int c = 0; c < 256; ++c)
            rowOf_[c] = byFoldedByte[LowerCase[c]];
    }

    // The row that takes `c`, or nullptr where none does.
    const Rule* RowOf(unsigned char c) const { return rowOf_[c]; }

  private:
    std::array<const Rule*, 256> rowOf_{}; // by the byte, not case-folded
};

} // namespace

// A mode's tables indexed once, for every run in that mode.
struct ModeIndex {
    explicit ModeIndex(const Mode& mode)
        : rules(mode), triples(mode.tripleRows), pairs(mode.pairRows), singles(mode.singleRows) {}

    const Mode& rules;
    RuleIndex triples;
    RuleIndex pairs;
    SingleIndex singles;
};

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

    std::span<const ActiveRule> OfLength(size_t length) const {
        const size_t end = length + 1 < firstOfLength_.size() ? firstOfLength_[length + 1] : count_;
        return {rules_.data() + firstOfLength_[length], end - firstOfLength_[length]};
    }

  private:
    std::array<ActiveRule, 8> rules_{};
    size_t count_ = 0;
    std::array<uint8_t, LongestUserSequence + 1> firstOfLength_{}; // by length, from 0
};

bool Matches(const unsigned char* at, std::string_view sequence, Compare compare) {
    for (size_t i = 0; i < sequence.size(); ++i)
        if ((compare == Compare::Folded ? LowerCase[at[i]] : at[i]) !=
            static_cast<unsigned char>(sequence[i]))
            return false;
    return true;
}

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

// What one run works with besides the mode: the user's rules that take part.
struct RunRules {
    RunRules(const Settings& s, const ModeIndex& m)
        : settings(s), mode(m), additional(s, AdditionalTengwar()), marks(s, FormatMarks()) {}

    const Settings& settings;
    const ModeIndex& mode;
    UserRulesByLength additional;
    UserRulesByLength marks;

    bool MarksInLongerSteps() const { return mode.rules.formatMarksInLongerSteps; }
};

// The steps one by one, for whatever the tokens do not cover.

// The triple (length 3) or pair (length 2) step: user rules of that length, then the dash rule
// in the pair step, then the mode's rows; starts over after every match.
void MatchLonger(Walk& walk, size_t length, const RuleIndex& rows, const RunRules& run) {
    for (;;) {
        if (MatchByLength(walk, run.additional, length, Compare::Folded))
            continue;
        if (run.MarksInLongerSteps() && MatchByLength(walk, run.marks, length, Compare::AsWritten))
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
    if (walk.Pos < walk.text.size())
        if (const Rule* row =
                run.mode.singles.RowOf(static_cast<unsigned char>(walk.text[walk.Pos])))
            ApplyRule(walk, *row, walk.CharAt(walk.Pos + 1));
    ++walk.Pos;
}

// The rest of an iteration, from step `from` on.
void RunIteration(Walk& walk, const RunRules& run, unsigned from) {
    if (from <= OfTheStep && walk.settings.OfTheSign == OfTheSignOn)
        MatchOfThe(walk);
    if (from <= TripleStep)
        MatchLonger(walk, 3, run.mode.triples, run);
    if (from <= PairStep)
        MatchLonger(walk, 2, run.mode.pairs, run);
    if (from <= PunctuationStep)
        MatchPunctuation(walk);
    if (from <= NumberStep)
        MatchNumber(walk);
    if (from <= AdditionalStep)
        MatchByLength(walk, run.additional, 1, Compare::Folded);
    if (MatchByLength(walk, run.marks, 1, Compare::AsWritten))
        return;
    MatchSingle(walk, run);
}

// The classes as one number, the class pair PrevClass * HookClasses + HookClass; every class a
// rule leaves lies within them.
constexpr unsigned HookClasses = CurlBar + 1;
constexpr unsigned ClassPairs = (Cluster + 1) * HookClasses;

unsigned ClassPairOf(const Walk& walk) {
    return static_cast<unsigned>(walk.PrevClass * HookClasses + walk.HookClass);
}

void SetClassPair(Walk& walk, unsigned classPair) {
    walk.PrevClass = static_cast<int16_t>(classPair / HookClasses);
    walk.HookClass = static_cast<int16_t>(classPair % HookClasses);
}

// A token packs what the hot loop needs into 16 bits: index << 5 | kind << 2 | length. The
// kind is the step that acts; the index names the token's ready entries. A kind of
// NeedsThirdByte (no token belongs to the "of the" step) makes the index a row of the table
// that the third byte completes.
using Token = uint16_t;
constexpr unsigned NeedsThirdByte = OfTheStep;
constexpr unsigned TokenIndexShift = 5;
static_assert(ClassPairs == 1u << TokenIndexShift, "a token's entries are indexed by class pair");
constexpr unsigned MostTokens = 1u << (16 - TokenIndexShift);

constexpr Token MakeToken(unsigned index, unsigned kind, unsigned length) {
    return static_cast<Token>(index << TokenIndexShift | kind << 2 | length);
}
constexpr unsigned IndexOf(Token token) {
    return token >> TokenIndexShift;
}
constexpr unsigned KindOf(Token token) {
    return token >> 2 & 7;
}
constexpr unsigned LengthOf(Token token) {
    return token & 3;
}

// Tokens that stand for no rule: not classified yet, left to the steps one by one, and "of the"
// perhaps.
constexpr Token Unknown = MakeToken(0, SingleStep, 0);
constexpr Token Slow = MakeToken(1, SingleStep, 0);
constexpr Token OfTheCandidate = MakeToken(2, SingleStep, 0);
constexpr unsigned FirstRuleToken = 3;

// The step at which an iteration goes on after a token of each kind.
constexpr std::array<uint8_t, 8> StepAfter = {
    /*"of the":*/ TripleStep, TripleStep, PairStep, PunctuationStep, NumberStep,
    /*additional:*/ MarkStep,
    /*mark:*/ OfTheStep,
    /*single:*/ OfTheStep,
};

// Where a stream stands between tokens: the step its iteration goes on at and its class pair.
constexpr unsigned StateOf(unsigned step, unsigned classPair) {
    return step << TokenIndexShift | classPair;
}
constexpr unsigned StepOf(unsigned state) {
    return state >> TokenIndexShift;
}
constexpr unsigned ClassPairOfState(unsigned state) {
    return state & (ClassPairs - 1);
}

// What a token writes after one class pair, and the state it leaves: eight bytes, one load in
// the hot loop, whose codes go out in one store. `gate` is the token's kind + 1 where the codes
// are ready, so that a stream at `step` takes the entry exactly where gate > step.
struct ReadyEntry {
    static constexpr uint8_t NotWorkedOut = 0xFF;
    std::array<char, 5> codes{};
    uint8_t length = NotWorkedOut;
    uint8_t gate = 0;
    uint8_t state = 0;

    bool WorkedOut() const { return length != NotWorkedOut; }
};
static_assert(sizeof(ReadyEntry) == 8);

// What a token applies: a row of the mode (with the character after it, where the row looks at
// it), a user's rule, the punctuation or numeral step on the token's characters, or two tokens
// one after the other.
struct TokenSource {
    enum class What : uint8_t { Nothing, Row, User, Punctuation, Number, Fused };
    What what = What::Nothing;
    const Rule* row = nullptr;
    const UserRule* user = nullptr;
    int follower = NoCharacter;
    std::array<unsigned char, 2> chars{};
    std::array<Token, 2> fused{};
    uint8_t length = 1;
    uint8_t kind = SingleStep;

    auto Key() const {
        return std::tuple(what, reinterpret_cast<uintptr_t>(row), reinterpret_cast<uintptr_t>(user),
                          follower, chars, fused, length, kind);
    }
};

// The tables of the tokens, as plain pointers for the hot loop.
struct TokenView {
    const Token* lead;
    const Token* third;
    const ReadyEntry* entries;

    // The token at `at`, where at least three characters are left.
    Token At(const unsigned char* at) const {
        const Token token = lead[at[0] | at[1] << 8];
        if (KindOf(token) != NeedsThirdByte)
            return token;
        return third[IndexOf(token) << 8 | at[2]];
    }
    const ReadyEntry& Entry(Token token, unsigned classPair) const {
        return entries[(token & ~(ClassPairs - 1)) | classPair];
    }
};

// The tokens of one run: which token the text makes at a position, and each token's entries.
// Both are filled on first use.
class Tokens {
  public:
    explicit Tokens(const RunRules& run)
        : run_(run), lead_(0x10000, Unknown), ofTheOn_(run.settings.OfTheSign == OfTheSignOn) {
        sources_.resize(FirstRuleToken);
        entries_.resize(FirstRuleToken * ClassPairs, NotReady());
    }

    // The tables as the hot loop reads them, valid until the tokens learn more.
    TokenView View() const { return {lead_.data(), third_.data(), entries_.data()}; }

    // Fills what At and Entry find unknown at `at` after `classPair`; false where nothing was.
    bool Learn(const unsigned char* at, unsigned classPair) {
        Token& lead = lead_[at[0] | at[1] << 8];
        if (lead == Unknown) {
            lead = FusedWithNext(Classify(at, 2), at, 2);
            return true;
        }
        if (KindOf(lead) == NeedsThirdByte) {
            if (Token& third = third_[IndexOf(lead) << 8 | at[2]]; third == Unknown) {
                third = FusedWithNext(Classify(at, 3), at, 3);
                return true;
            }
        }
        ReadyEntry& entry = Entry(View().At(at), classPair);
        if (entry.WorkedOut())
            return false;
        entry = WorkOut(View().At(at), classPair);
        return true;
    }

    // The token that the iteration at `at` makes from step `from` on, for where the tables name
    // a token of an earlier step; at least three characters are left.
    // Kept in a small cache where each key has one place, as the text seldom needs it.
    Token From(const unsigned char* at, unsigned from) {
        const uint32_t key = from << 24 | at[0] << 16 | at[1] << 8 | at[2];
        FromEntry& cached = from_[key * 0x9E3779B1u >> (32 - FromBits)];
        if (cached.key != key)
            cached = {key, Classify(at, 3, from)};
        return cached.token;
    }

    // The "of the" sign, where it matches.
    Token OfTheSign() {
        if (ofTheSign_ == Unknown)
            ofTheSign_ = RowToken(OfThe(), OfTheStep, 0, NoCharacter);
        return ofTheSign_;
    }

    // The entry of `token` after `classPair`, worked out on first use.
    const ReadyEntry& EntryOf(Token token, unsigned classPair) {
        ReadyEntry& entry = Entry(token, classPair);
        if (!entry.WorkedOut())
            entry = WorkOut(token, classPair);
        return entry;
    }

  private:
    static ReadyEntry NotReady() {
        ReadyEntry entry;
        entry.length = 0;
        return entry;
    }

    ReadyEntry& Entry(Token token, unsigned classPair) {
        return entries_[(token & ~(ClassPairs - 1)) | classPair];
    }

    // `first`, the token at `at`, together with the token of the character after it, where
    // `known` characters tell that token: one token of up to three characters.
    Token FusedWithNext(Token first, const unsigned char* at, size_t known) {
        if (KindOf(first) == NeedsThirdByte || IndexOf(first) < FirstRuleToken)
            return first;
        if (LengthOf(first) == 1)
            return FusedWith(first, at[1], known < 3 ? NoCharacter : at[2], known < 3);
        if (KindOf(first) == NumberStep) // ten or eleven
            return known < 3 ? NeedsThird() : FusedWith(first, at[2], NoCharacter, false);
        return first;
    }

    // `first` together with the token of `next`, the character after it; `follower` is the one
    // after `next`, where known, and `thirdTells` says whether the third byte tells it.
    Token FusedWith(Token first, unsigned char next, int follower, bool thirdTells) {
        const unsigned step = StepAfter[KindOf(first)];
        if (step == OfTheStep || !EarlierStepMayTake(next, step))
            return StandsAlone(next) ? FusedWithAlone(first, next) : first;
        // After punctuation, a numeral or an additional tengwa of one character, the iteration
        // goes on at `next` from a step where the token that `next` starts would not do: only
        // `next` counts, and the character after it where a rule reads it.
        if (follower == NoCharacter && ReadsFollower(next, step))
            return thirdTells ? NeedsThird() : first;
        const std::array<unsigned char, 2> after = {next, static_cast<unsigned char>(follower)};
        const Token second = ClassifySingle(after.data(), step);
        if (IndexOf(second) < FirstRuleToken || LengthOf(first) + LengthOf(second) > 3)
            return first;
        return Fused(first, second);
    }

    // Whether a rule of a step before `step` may take `c`, or a longer rule begin with it.
    bool EarlierStepMayTake(unsigned char c, unsigned step) const {
        if (BeginsLongerRule(c) || (step > PunctuationStep && IsPunctuation(c)) ||
            (step > NumberStep && c >= '0' && c <= '9'))
            return true;
        if (step > AdditionalStep)
            for (const ActiveRule& rule : run_.additional.OfLength(1))
                if (Matches(&c, rule.sequence, Compare::Folded))
                    return true;
        return false;
    }

    // Whether `c`, from step `step` on, goes to a rule that reads the character after it.
    bool ReadsFollower(unsigned char c, unsigned step) const {
        if (step <= PunctuationStep && IsPunctuation(c))
            return false;
        if (step <= NumberStep && c >= '0' && c <= '9')
            return c == '1'; // ten or eleven
        if (step <= AdditionalStep)
            for (const ActiveRule& rule : run_.additional.OfLength(1))
                if (Matches(&c, rule.sequence, Compare::Folded))
                    return false;
        for (const ActiveRule& rule : run_.marks.OfLength(1))
            if (Matches(&c, rule.sequence, Compare::AsWritten))
                return false;
        const Rule* row = run_.mode.singles.RowOf(c);
        return row && row->byFollower;
    }

    // `first` together with the token of `next`, which names its token alone, where the
    // iteration that token starts goes on from the step that `first` leaves. An additional
    // tengwa is left to start a token of its own, which takes the character after it too.
    Token FusedWithAlone(Token first, unsigned char next) {
        const std::array<unsigned char, 2> alone = {next, 0};
        const Token second = Classify(alone.data(), 2);
        if (IndexOf(second) < FirstRuleToken || KindOf(second) < StepAfter[KindOf(first)] ||
            KindOf(second) == AdditionalStep)
            return first;
        return Fused(first, second);
    }

    Token Fused(Token first, Token second) {
        TokenSource source{TokenSource::What::Fused};
        source.fused = {first, second};
        source.length = static_cast<uint8_t>(LengthOf(first) + LengthOf(second));
        source.kind = static_cast<uint8_t>(KindOf(first));
        return Intern(source);
    }

    // Whether the token at `c` depends on `c` alone: no rule of two or three characters begins
    // with it, and the rule that takes it does not read the character after it.
    bool StandsAlone(unsigned char c) const {
        if (BeginsLongerRule(c) || c == '1') // ten or eleven
            return false;
        const Rule* row = run_.mode.singles.RowOf(c);
        return IsPunctuation(c) || (c >= '0' && c <= '9') || !row || !row->byFollower;
    }

    // Whether "of the", the dash, a row of the triple or pair tables or a user's rule of two or
    // three characters may begin with `c`.
    bool BeginsLongerRule(unsigned char c) const {
        const auto begins = [c](std::string_view input, Compare compare) {
            return (compare == Compare::Folded ? LowerCase[c] : c) ==
                   static_cast<unsigned char>(input[0]);
        };
        if ((ofTheOn_ && begins(OfThe().input, Compare::Folded)) ||
            begins(Dash().input, Compare::AsWritten))
            return true;
        for (const auto rows : {run_.mode.rules.tripleRows, run_.mode.rules.pairRows})
            for (const Rule& row : rows)
                if (begins(row.input, Compare::Folded))
                    return true;
        for (const size_t length : {2, 3}) {
            for (const ActiveRule& rule : run_.additional.OfLength(length))
                if (begins(rule.sequence, Compare::Folded))
                    return true;
            if (run_.MarksInLongerSteps())
                for (const ActiveRule& rule : run_.marks.OfLength(length))
                    if (begins(rule.sequence, Compare::AsWritten))
                        return true;
        }
        return false;
    }

    // The token of what an iteration does first at `at` from step `from` on, where `known`
    // characters (2 or 3) are known; the steps in their order, as RunIteration runs them.
    Token Classify(const unsigned char* at, size_t known, unsigned from = OfTheStep) {
        if (from <= OfTheStep && ofTheOn_ &&
            Matches(at, OfThe().input.substr(0, 2), Compare::Folded)) {
            if (known < 3)
                return NeedsThird();
            if (at[2] == static_cast<unsigned char>(OfThe().input[2]))
                return OfTheCandidate;
        }
        if (from <= TripleStep && TripleMayMatch(at)) {
            if (known < 3)
                return NeedsThird();
            if (const Token user = UserRuleAt(at, 3, TripleStep, true); user != Unknown)
                return user;
            if (const Rule* row = run_.mode.triples.Find(at, 3))
                return row->byFollower ? Slow : RowToken(*row, TripleStep, 3, NoCharacter);
        }
        if (from <= PairStep)
            if (const Token pair = ClassifyPair(at, known); pair != Unknown)
                return pair;
        return ClassifySingle(at, from);
    }

    // The pair step; Unknown where it ends without a match.
    Token ClassifyPair(const unsigned char* at, size_t known) {
        if (const Token user = UserRuleAt(at, 2, PairStep, true); user != Unknown)
            return user;
        if (Matches(at, Dash().input, Compare::AsWritten))
            return run_.settings.Talstreck != 0 ? RowToken(Dash(), PairStep, 2, NoCharacter)
                                                : Unknown;
        const Rule* row = run_.mode.pairs.Find(at, 2);
        if (!row)
            return Unknown;
        if (!row->byFollower)
            return RowToken(*row, PairStep, 2, NoCharacter);
        return known < 3 ? NeedsThird() : RowToken(*row, PairStep, 2, at[2]);
    }

    // From the punctuation step (or the later step `from`) on, where only the character at `at`
    // and the one after count.
    Token ClassifySingle(const unsigned char* at, unsigned from) {
        if (from <= PunctuationStep && IsPunctuation(at[0]))
            return StepToken(TokenSource::What::Punctuation, PunctuationStep, at, 1);
        if (from <= NumberStep && at[0] >= '0' && at[0] <= '9') {
            const bool tenOrEleven = at[0] == '1' && (at[1] == '0' || at[1] == '1');
            return StepToken(TokenSource::What::Number, NumberStep, at, tenOrEleven ? 2 : 1);
        }
        if (const Token user = UserRuleAt(at, 1, AdditionalStep, from <= AdditionalStep);
            user != Unknown)
            return user;
        const Rule* row = run_.mode.singles.RowOf(at[0]);
        if (!row)
            return Intern({}); // a character no rule knows: nothing written, classes kept
        return RowToken(*row, SingleStep, 1, row->byFollower ? at[1] : NoCharacter);
    }

    bool TripleMayMatch(const unsigned char* at) const {
        if (run_.mode.triples.HasPrefix(at))
            return true;
        for (const ActiveRule& rule : run_.additional.OfLength(3))
            if (Matches(at, rule.sequence.substr(0, 2), Compare::Folded))
                return true;
        if (run_.MarksInLongerSteps())
            for (const ActiveRule& rule : run_.marks.OfLength(3))
                if (Matches(at, rule.sequence.substr(0, 2), Compare::AsWritten))
                    return true;
        return false;
    }

    // The additional tengwa of `length` at `at` (where `additional`), of kind `kind`, else the
    // format mark where the step tries marks of that length (a mark of one character ends the
    // iteration); Unknown where none.
    Token UserRuleAt(const unsigned char* at, size_t length, Step kind, bool additional) {
        if (additional)
            for (const ActiveRule& rule : run_.additional.OfLength(length))
                if (Matches(at, rule.sequence, Compare::Folded))
                    return UserToken(*rule.rule, kind, length);
        if (length == 1 || run_.MarksInLongerSteps())
            for (const ActiveRule& rule : run_.marks.OfLength(length))
                if (Matches(at, rule.sequence, Compare::AsWritten))
                    return UserToken(*rule.rule, length == 1 ? MarkStep : kind, length);
        return Unknown;
    }

    Token RowToken(const Rule& row, Step kind, size_t length, int follower) {
        TokenSource source{TokenSource::What::Row, &row};
        source.follower = follower;
        source.length = static_cast<uint8_t>(length);
        source.kind = kind;
        return Intern(source);
    }
    Token UserToken(const UserRule& rule, Step kind, size_t length) {
        TokenSource source{TokenSource::What::User, nullptr, &rule};
        source.length = static_cast<uint8_t>(length);
        source.kind = kind;
        return Intern(source);
    }
    Token StepToken(TokenSource::What what, Step kind, const unsigned char* at, size_t length) {
        TokenSource source{what};
        std::copy_n(at, length, source.chars.begin());
        source.length = static_cast<uint8_t>(length);
        source.kind = kind;
        return Intern(source);
    }

    // The token of `source`, made on first use.
    Token Intern(const TokenSource& source) {
        const auto [found, made] = indexOf_.try_emplace(source.Key(), sources_.size());
        if (made) {
            if (sources_.size() == MostTokens) {
                indexOf_.erase(found);
                return Slow;
            }
            sources_.push_back(source);
            entries_.resize(entries_.size() + ClassPairs);
        }
        return MakeToken(found->second, source.kind, source.length);
    }

    // A new row of the third-byte table, for two characters that do not name a token alone.
    Token NeedsThird() {
        const size_t row = third_.size() >> 8;
        if (row == MostTokens)
            return Slow;
        third_.resize(third_.size() + 256, Unknown);
        return MakeToken(static_cast<unsigned>(row), NeedsThirdByte, 0);
    }

    // What `token` writes after `classPair`.
    ReadyEntry WorkOut(Token token, unsigned classPair) {
        const TokenSource& source = sources_[IndexOf(token)];
        return source.what == TokenSource::What::Fused ? WorkOutFused(source, classPair)
                                                       : WorkOutAlone(source, classPair);
    }

    // Two tokens' entries one after the other: those of the first, followed by those of the
    // second after the classes the first leaves.
    ReadyEntry WorkOutFused(const TokenSource& source, unsigned classPair) {
        const ReadyEntry first = EntryOf(source.fused[0], classPair);
        if (first.gate == 0)
            return NotReady();
        const ReadyEntry second = EntryOf(source.fused[1], ClassPairOfState(first.state));
        if (second.gate == 0 || first.length + second.length > first.codes.size())
            return NotReady();
        ReadyEntry entry = first;
        std::copy_n(second.codes.begin(), second.length, entry.codes.begin() + first.length);
        entry.length = static_cast<uint8_t>(first.length + second.length);
        entry.state = second.state;
        return entry;
    }

    // What `source` writes after `classPair`, found by applying it to a scratch walk.
    ReadyEntry WorkOutAlone(const TokenSource& source, unsigned classPair) const {
        std::string codes;
        const bool readsText = source.what == TokenSource::What::Punctuation ||
                               source.what == TokenSource::What::Number;
        const auto* chars = reinterpret_cast<const char*>(source.chars.data());
        Walk scratch{run_.settings, std::string_view(chars, readsText ? source.length : 0), codes};
        SetClassPair(scratch, classPair);
        switch (source.what) {
        case TokenSource::What::Row:
            ApplyRule(scratch, *source.row, source.follower);
            break;
        case TokenSource::What::User:
            source.user->Apply(scratch, source.length);
            break;
        case TokenSource::What::Punctuation:
            MatchPunctuation(scratch);
            break;
        case TokenSource::What::Number:
            MatchNumber(scratch);
            break;
        case TokenSource::What::Nothing:
        case TokenSource::What::Fused:
            break;
        }
        ReadyEntry entry = NotReady();
        if (codes.size() > entry.codes.size())
            return entry;
        std::copy(codes.begin(), codes.end(), entry.codes.begin());
        entry.length = static_cast<uint8_t>(codes.size());
        entry.gate = static_cast<uint8_t>(source.kind + 1);
        entry.state = static_cast<uint8_t>(StateOf(StepAfter[source.kind], ClassPairOf(scratch)));
        return entry;
    }

    const RunRules& run_;
    std::vector<Token> lead_;  // by the two bytes at a position, the first one lowest
    std::vector<Token> third_; // rows of 256, by the third byte
    std::vector<TokenSource> sources_;
    std::vector<ReadyEntry> entries_; // ClassPairs for each token
    std::map<decltype(TokenSource{}.Key()), unsigned> indexOf_;
    // What From found, by a hash of the step and the three bytes; no step reaches NoKey.
    static constexpr unsigned FromBits = 10;
    static constexpr uint32_t NoKey = ~uint32_t{0};
    struct FromEntry {
        uint32_t key = NoKey;
        Token token = Unknown;
    };
    std::array<FromEntry, 1u << FromBits> from_{};
    Token ofTheSign_ = Unknown;
    bool ofTheOn_;
};

// The codes of one stream, written through a cursor so that a ready token goes out in one store
// of eight bytes: into the stream's region of the output, and where the region is full, on into a
// string of the stream's own.
class StreamCodes {
  public:
    StreamCodes(char* region, size_t size) : region_(region), begin_(region), end_(region + size) {}

    char* Begin() const { return region_; }
    // The cursor, or where it goes on, with room for `length` codes after it.
    char* MakeRoom(char* cursor, size_t length) {
        if (static_cast<size_t>(end_ - cursor) >= length)
            return cursor;
        if (!Overflowed())
            inRegion_ = static_cast<size_t>(cursor - region_);
        const size_t used = Overflowed() ? static_cast<size_t>(cursor - begin_) : 0;
        own_.resize(std::max(2 * own_.size(), used + length + inRegion_));
        begin_ = own_.data();
        end_ = begin_ + own_.size();
        return begin_ + used;
    }
    void Close(const char* cursor) {
        if (Overflowed())
            own_.resize(static_cast<size_t>(cursor - begin_));
        else
            inRegion_ = static_cast<size_t>(cursor - region_);
    }

    bool Overflowed() const { return !own_.empty(); }
    // The codes written into the region, and those written on after it.
    std::string_view InRegion() const { return {region_, inRegion_}; }
    const std::string& Own() const { return own_; }

  private:
    char* region_;
    char* begin_; // of where the cursor writes: the region, or own_
    char* end_;
    size_t inRegion_ = 0;
    std::string own_;
};

// Where the hot loop keeps a stream: its position, its state and its output cursor.
struct Lane {
    const unsigned char* at;
    unsigned state;
    char* cursor;
};

// Writes a ready entry's codes and moves the lane past the `length` characters of its token.
inline void TakeEntry(Lane& lane, const ReadyEntry& entry, size_t length) {
    std::memcpy(lane.cursor, &entry, sizeof entry);
    lane.cursor += entry.length;
    lane.state = entry.state;
    lane.at += length;
}

// Takes the ready token at the lane's position; false where the token is not ready there.
inline bool TakeReadyToken(Lane& lane, const TokenView& tokens) {
    const Token token = tokens.At(lane.at);
    const ReadyEntry& entry = tokens.Entry(token, ClassPairOfState(lane.state));
    if (entry.gate <= StepOf(lane.state))
        return false;
    TakeEntry(lane, entry, LengthOf(token));
    return true;
}

// One ready token on every lane in turn, lane by lane written out so that the lanes stay in
// registers; false at the first lane that meets a token that is not ready, which `stopped` names.
template <size_t K, size_t... L>
bool TakeReadyRound(std::array<Lane, K>& lanes, const TokenView& tokens, size_t& stopped,
                    std::index_sequence<L...>) {
    return ((TakeReadyToken(lanes[L], tokens) || (stopped = L, false)) && ...);
}

// Ready tokens on every lane in turn, for `rounds` rounds or until a lane meets a token that is
// not ready; returns that lane, or K.
template <size_t K>
size_t TakeReadyRounds(std::array<Lane, K>& lanes, size_t rounds, const TokenView tokens) {
    std::array<Lane, K> local = lanes;
    size_t stopped = K;
    while (rounds-- > 0 && TakeReadyRound(local, tokens, stopped, std::make_index_sequence<K>()))
        ;
    lanes = local;
    return stopped;
}

// The most characters a ready token takes.
constexpr size_t LongestReadyToken = 3;
// The rounds of one pass of the hot loop, after which the lanes' output gets room again.
constexpr size_t RoundsPerPass = 1024;

// One walk over a piece of the text that begins at a reset point and ends at the next one (or
// at the end of the text).
struct Stream {
    Stream(std::string_view text, size_t begin, size_t end, char* region, size_t regionSize)
        : out(region, regionSize) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        lane = {bytes + begin, StateOf(OfTheStep, WordStart * HookClasses), out.Begin()};
        this->end = bytes + end;
        // A ready token reads three characters: the last two of the text are never read as one.
        fastEnd =
            bytes + std::max(begin, std::min(end, text.size() - std::min<size_t>(text.size(), 2)));
    }

    // The rounds the hot loop may take before the lane can reach fastEnd.
    size_t Rounds() const {
        if (lane.at >= fastEnd)
            return 0;
        return std::min(RoundsPerPass, static_cast<size_t>(fastEnd - lane.at) / LongestReadyToken);
    }

    Lane lane;
    const unsigned char* fastEnd;
    const unsigned char* end;
    StreamCodes out;
};

// What the slow steps need: the text, the tables and the user's rules of the run.
struct SlowSteps {
    std::string_view text;
    Tokens& tokens;
    const RunRules& run;
    std::string scratch;

    // Where the ready token would not do: fills the tables where they did not know the position,
    // or runs the rest of the iteration step by step.
    void Take(Stream& s) {
        const auto pos = static_cast<size_t>(s.lane.at - Bytes());
        if (s.lane.at < s.fastEnd &&
            (tokens.Learn(s.lane.at, ClassPairOfState(s.lane.state)) || TakeOfLaterStep(s)))
            return;
        scratch.clear();
        Walk walk{run.settings, text, scratch, pos};
        SetClassPair(walk, ClassPairOfState(s.lane.state));
        RunIteration(walk, run, StepOf(s.lane.state));
        s.lane.cursor = s.out.MakeRoom(s.lane.cursor, scratch.size());
        s.lane.cursor = std::copy(scratch.begin(), scratch.end(), s.lane.cursor);
        s.lane.at = Bytes() + walk.Pos;
        s.lane.state = StateOf(OfTheStep, ClassPairOf(walk));
    }

    // Where the tables name a token of a step that the iteration has passed, or "of the"
    // perhaps: the ready token of the step the iteration is at. False where there is none.
    bool TakeOfLaterStep(Stream& s) {
        const unsigned step = StepOf(s.lane.state);
        Token token = tokens.View().At(s.lane.at);
        size_t length;
        if (token == OfTheCandidate && step == OfTheStep && OfTheAt(s.lane.at)) {
            token = tokens.OfTheSign();
            length = OfThe().input.size();
        } else if (token == OfTheCandidate || KindOf(token) < step) {
            token = tokens.From(s.lane.at, std::max<unsigned>(step, TripleStep));
            length = LengthOf(token);
        } else {
            return false;
        }
        const ReadyEntry& entry = tokens.EntryOf(token, ClassPairOfState(s.lane.state));
        if (entry.gate <= step)
            return false;
        s.lane.cursor = s.out.MakeRoom(s.lane.cursor, sizeof entry);
        TakeEntry(s.lane, entry, length);
        return true;
    }

    bool OfTheAt(const unsigned char* at) const {
        return static_cast<size_t>(Bytes() + text.size() - at) >= OfThe().input.size() &&
               Matches(at, OfThe().input, Compare::Folded);
    }

    const unsigned char* Bytes() const {
        return reinterpret_cast<const unsigned char*>(text.data());
    }
};

// Walks K streams side by side until one of them comes near its end.
template <size_t K> void WalkSideBySide(std::span<Stream, K> streams, SlowSteps& slow) {
    for (;;) {
        size_t rounds = RoundsPerPass;
        for (const Stream& s : streams)
            rounds = std::min(rounds, s.Rounds());
        if (rounds == 0)
            return;
        std::array<Lane, K> lanes;
        for (size_t k = 0; k < K; ++k) {
            streams[k].lane.cursor =
                streams[k].out.MakeRoom(streams[k].lane.cursor, rounds * sizeof(ReadyEntry));
            lanes[k] = streams[k].lane;
        }
        const size_t stopped = TakeReadyRounds(lanes, rounds, slow.tokens.View());
        for (size_t k = 0; k < K; ++k)
            streams[k].lane = lanes[k];
        if (stopped < K)
            slow.Take(streams[stopped]);
    }
}

// Walks one stream to its end.
void WalkToEnd(Stream& s, SlowSteps& slow) {
    WalkSideBySide(std::span<Stream, 1>(&s, 1), slow);
    while (s.lane.at < s.end)
        slow.Take(s);
}

// The number of streams walked side by side.
constexpr size_t Lanes = 4;

// Where the text is cut into streams: its start, up to Lanes - 1 reset points near equal
// shares of it, and its end.
std::vector<size_t> StreamCuts(std::string_view text, const Settings& s, size_t shortestStream) {
    const ResetPoints points(s);
    std::vector<size_t> cuts = {0};
    for (size_t lane = 1; lane < Lanes; ++lane) {
        const size_t cut = points.Last(text.substr(0, text.size() * lane / Lanes), cuts.back());
        if (cut >= cuts.back() + shortestStream && cut + shortestStream <= text.size())
            cuts.push_back(cut);
    }
    cuts.push_back(text.size());
    return cuts;
}

// The region of the output for the codes of `characters`: most letters write one code, and even
// a Quenya text, with its vowels on carriers, stays within an eighth more.
size_t RegionFor(size_t characters) {
    return characters + characters / 8 + sizeof(ReadyEntry);
}

// The streams' codes one after the other, after what the output held before the run: the
// regions moved together, or, where a stream went on past its region, joined anew.
void JoinCodes(std::string& out, size_t opened, std::span<const Stream> streams) {
    const bool overflowed =
        std::ranges::any_of(streams, [](const Stream& s) { return s.out.Overflowed(); });
    if (!overflowed) {
        char* joined = out.data() + opened;
        for (const Stream& s : streams) {
            std::memmove(joined, s.out.InRegion().data(), s.out.InRegion().size());
            joined += s.out.InRegion().size();
        }
        out.resize(static_cast<size_t>(joined - out.data()));
        return;
    }
    std::string later;
    for (const Stream& s : streams.subspan(1))
        later.append(s.out.InRegion()).append(s.out.Own());
    out.resize(opened + streams[0].out.InRegion().size());
    out.append(streams[0].out.Own()).append(later);
}

} // namespace

FastWalk::FastWalk(const Mode& mode, size_t shortestStream)
    : index_(std::make_unique<const ModeIndex>(mode)), shortestStream_(shortestStream) {}

FastWalk::~FastWalk() = default;

void FastWalk::Run(Walk& walk) const {
    if (walk.text.empty())
        return;
    const RunRules run(walk.settings, *index_);
    Tokens tokens(run);
    SlowSteps slow{walk.text, tokens, run, {}};
    const std::vector<size_t> cuts = StreamCuts(walk.text, walk.settings, shortestStream_);
    const size_t opened = walk.out.size();
    size_t regions = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        regions += RegionFor(cuts[i + 1] - cuts[i]);
    walk.out.resize(opened + regions);
    std::vector<Stream> streams;
    streams.reserve(cuts.size() - 1);
    for (size_t i = 0, region = opened; i + 1 < cuts.size(); ++i) {
        const size_t size = RegionFor(cuts[i + 1] - cuts[i]);
        streams.emplace_back(walk.text, cuts[i], cuts[i + 1], walk.out.data() + region, size);
        region += size;
    }
    if (streams.size() == Lanes)
        WalkSideBySide(std::span<Stream, Lanes>(streams), slow);
    for (Stream& s : streams) {
        WalkToEnd(s, slow);
        s.out.Close(s.lane.cursor);
    }
    JoinCodes(walk.out, opened, streams);
}

} // namespace veldrask::engine
