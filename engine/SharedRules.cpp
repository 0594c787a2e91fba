// The rules both modes share. The word separators, which begin both single-character tables,
// are rows of SharedRules.h.
#include "engine/SharedRules.h"

namespace veldrask::engine {

namespace {

// The additional tengwar: the setting, the code it forces and the classes it leaves.
constexpr UserRule AdditionalTengwarRows[] = {
    {&Settings::ATA1, 0x21, Tengwa1, CurlPlus}, {&Settings::ATA2, 0x51, Tengwa1, CurlPlus},
    {&Settings::ATA3, 0x41, Tengwa2, CurlBar},  {&Settings::ATA4, 0x5A, Tengwa2, CurlBar},
    {&Settings::ATB1, 0x40, Tengwa3, CurlPlus}, {&Settings::ATB2, 0x57, Tengwa3, CurlPlus},
    {&Settings::ATB3, 0x53, Tengwa3, CurlBar},  {&Settings::ATB4, 0x58, Tengwa3, CurlBar},
};

// The format marks, each with its flag.
constexpr UserRule FormatMarkRows[] = {
    {&Settings::FormateraH, 0x81, NoCarrier, NoCurl, &Settings::HLetFormatera},
    {&Settings::FormateraHW, 0x6F, Tengwa2, NoCurl, &Settings::HWLetFormatera},
    {&Settings::FormateraR, 0x36, Tengwa1, CurlPlus, &Settings::RLetFormatera},
};

constexpr Rule OfTheRule{"of the", {0x57, D2}, Tengwa3, NoCurl};
constexpr Rule DashRule{"--", {0xFC}, WordStart, NoCurl};

// The s-curl codes by HookClass.
constexpr std::array<char, 4> SCurlOf = {0, '\x2B', '\x5F', '\x7C'};

} // namespace

std::string_view UserRule::SequenceIn(const Settings& settings) const {
    const std::string& text = settings.*sequence;
    if (text.size() > LongestUserSequence || (switchedOn && settings.*switchedOn == 0))
        return {};
    return text;
}

void UserRule::Apply(Walk& walk, size_t length) const {
    walk.Write(code);
    walk.SetClasses(prevClass, hookClass);
    walk.Pos += length;
}

std::span<const UserRule> AdditionalTengwar() {
    return AdditionalTengwarRows;
}

std::span<const UserRule> FormatMarks() {
    return FormatMarkRows;
}

bool MatchUserRule(Walk& walk, std::span<const UserRule> rules, size_t length, Compare compare) {
    for (const UserRule& rule : rules) {
        const std::string_view sequence = rule.SequenceIn(walk.settings);
        if (!sequence.empty() && walk.TextAtPosIs(sequence, length, compare)) {
            rule.Apply(walk, length);
            return true;
        }
    }
    return false;
}

const Rule& OfThe() {
    return OfTheRule;
}

void MatchOfThe(Walk& walk) {
    const size_t length = OfTheRule.input.size();
    if (walk.TextAtPosIs(OfTheRule.input, length, Compare::Folded)) {
        ApplyRule(walk, OfTheRule, NoCharacter);
        walk.Pos += length;
    }
}

const Rule& Dash() {
    return DashRule;
}

DashResult MatchDash(Walk& walk) {
    const size_t length = DashRule.input.size();
    if (!walk.TextAtPosIs(DashRule.input, length, Compare::AsWritten))
        return DashResult::None;
    if (walk.settings.Talstreck == 0)
        return DashResult::EndStep;
    ApplyRule(walk, DashRule, NoCharacter);
    walk.Pos += length;
    return DashResult::Written;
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
    walk.out += SCurlOf[walk.HookClass];
    walk.PrevClass = WordStart;
}

void PlaceShortVowel(Walk& walk, const TehtaArray& tehta, bool exchangeOneAndTwo) {
    switch (walk.PrevClass) {
    case WordStart:
    case NoCarrier:
        walk.Write(ShortCarrier);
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
    walk.Write(LongCarrier);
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
