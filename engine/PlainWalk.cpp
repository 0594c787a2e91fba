// The plain walk: each turn of the loop in RunPlainWalk is one iteration, its steps in their
// fixed order; a one-character format mark ends an iteration early.
#include "engine/PlainWalk.h"

#include "engine/Cp1252.h"
#include "engine/SharedRules.h"

#include <algorithm>

namespace veldrask::engine {

namespace {

// The triple step (length 3) or the pair step (length 2), which starts over after every match:
// the user's rules of that length, the dash in the pair step, then the mode's rows.
void MatchLonger(Walk& walk, const Mode& mode, std::span<const Rule> rows, size_t length) {
    for (;;) {
        if (MatchUserRule(walk, AdditionalTengwar(), length, Compare::Folded))
            continue;
        if (mode.formatMarksInLongerSteps &&
            MatchUserRule(walk, FormatMarks(), length, Compare::AsWritten))
            continue;
        if (length == 2) {
            const DashResult dash = MatchDash(walk);
            if (dash == DashResult::Written)
                continue;
            if (dash == DashResult::EndStep)
                return;
        }
        const auto rule = std::ranges::find_if(rows, [&](const Rule& row) {
            return walk.TextAtPosIs(row.input, length, Compare::Folded);
        });
        if (rule == rows.end())
            return;
        ApplyRule(walk, *rule, walk.CharAt(walk.Pos + length));
        walk.Pos += length;
    }
}

// The single-character step: the first row that lists the character, case-folded. It always
// consumes one character, known or not.
void MatchSingle(Walk& walk, std::span<const Rule> rows) {
    if (walk.Pos < walk.text.size()) {
        const char folded =
            static_cast<char>(LowerCase[static_cast<unsigned char>(walk.text[walk.Pos])]);
        const std::string letter = Cp1252ToUtf8(std::string_view(&folded, 1));
        const auto rule = std::ranges::find_if(rows, [&](const Rule& row) {
            return row.input.find(letter) != std::string_view::npos;
        });
        if (rule != rows.end())
            ApplyRule(walk, *rule, walk.CharAt(walk.Pos + 1));
    }
    ++walk.Pos;
}

} // namespace

void RunPlainWalk(Walk& walk, const Mode& mode) {
    walk.Restart();
    while (walk.Pos < walk.text.size()) {
        if (walk.settings.OfTheSign == OfTheSignOn)
            MatchOfThe(walk);
        MatchLonger(walk, mode, mode.tripleRows, 3);
        MatchLonger(walk, mode, mode.pairRows, 2);
        MatchPunctuation(walk);
        MatchNumber(walk);
        MatchUserRule(walk, AdditionalTengwar(), 1, Compare::Folded);
        if (MatchUserRule(walk, FormatMarks(), 1, Compare::AsWritten))
            continue;
        MatchSingle(walk, mode.singleRows);
    }
}

std::string PlainTranscription(std::string_view text, const Settings& settings) {
    std::string out;
    Walk walk{settings, text, out};
    RunPlainWalk(walk, settings.QuenyaMode != 0 ? QuenyaRules() : BeleriandRules());
    return out;
}

} // namespace veldrask::engine
