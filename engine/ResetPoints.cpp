#include "engine/ResetPoints.h"

#include "engine/SharedRules.h"
#include "settings/TextCase.h"

#include <span>
#include <string_view>

namespace veldrask {

namespace {

using engine::AdditionalTengwar;
using engine::FormatMarks;
using engine::UserRule;

constexpr char Space = ' ';
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

// Whether one of the user's rules that the walk tries could take `c`.
bool InUserRule(const Settings& settings, char c) {
    for (std::span<const UserRule> rules : {AdditionalTengwar(), FormatMarks()})
        for (const UserRule& rule : rules)
            if (rule.SequenceIn(settings).find(c) != std::string_view::npos)
                return true;
    return false;
}

} // namespace

ResetPoints::ResetPoints(const Settings& settings)
    : spaceSeparates_(!InUserRule(settings, Space)),
      carriageReturnSeparates_(!InUserRule(settings, CarriageReturn)),
      lineFeedPasses_(!InUserRule(settings, LineFeed)),
      ofTheSign_(settings.OfTheSign == engine::OfTheSignOn) {}

std::size_t ResetPoints::BeforeLineFeeds(std::string_view text, std::size_t pos) const {
    if (lineFeedPasses_)
        while (pos > 0 && text[pos - 1] == LineFeed)
            --pos;
    return pos;
}

// Whether "of the" may take the separator before `pos`: the characters before it are those
// that come before it in "of the".
bool ResetPoints::InOfThe(std::string_view text, std::size_t pos) const {
    const std::string_view ofThe = engine::OfThe().input;
    for (std::size_t at = 0; at < ofThe.size(); ++at)
        if (ofThe[at] == text[pos - 1] && at < pos &&
            EqualsIgnoringCase(text.substr(pos - 1 - at, at), ofThe.substr(0, at)))
            return true;
    return false;
}

// The text's start counts: a fresh walk begins there.
bool ResetPoints::SeparatorEndsBefore(std::string_view text, std::size_t pos) const {
    if (pos == 0)
        return true;
    const char c = text[pos - 1];
    const bool separates = c == Space            ? spaceSeparates_
                           : c == CarriageReturn ? carriageReturnSeparates_
                                                 : false;
    return separates && !(ofTheSign_ && InOfThe(text, pos));
}

bool ResetPoints::IsResetPoint(std::string_view text, std::size_t pos) const {
    return pos > 0 && pos <= text.size() && SeparatorEndsBefore(text, BeforeLineFeeds(text, pos));
}

// Every position inside a run of line feeds comes down to the run's start, so the run is
// looked at once.
std::size_t ResetPoints::Last(std::string_view text, std::size_t after) const {
    for (std::size_t pos = text.size(); pos > after;) {
        const std::size_t start = BeforeLineFeeds(text, pos);
        if (SeparatorEndsBefore(text, start))
            return pos;
        pos = start - 1;
    }
    return 0;
}

std::size_t LastResetPoint(std::string_view text, const Settings& settings) {
    return ResetPoints(settings).Last(text);
}

} // namespace veldrask
