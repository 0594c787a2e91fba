// Quenya mode: consonants as tengwar, every vowel as a sign on the tengwa before it or on a
// carrier. The tables are tried top to bottom; the first row that matches wins.
#include "engine/SharedRules.h"

namespace veldrask::engine {

namespace {

bool IsPlainVowel(int c) {
    return c == 'a' || c == 'o' || c == 'u' || c == 'e' || c == 'i';
}

// The vowel followers of the s, ss, z and zz rules: y counts while it is a vowel.
bool IsVowelFollower(const Walk& walk, int c) {
    return IsPlainVowel(c) || (c == 'y' && walk.settings.YTengwa == 0);
}

void Write(Walk& walk, std::initializer_list<Code> codes, int16_t prevClass, int16_t hookClass) {
    for (Code code : codes)
        walk.Write(code);
    walk.SetClasses(prevClass, hookClass);
}

void HwRule(Walk& walk) {
    if (walk.settings.HWTengwa == 1)
        Write(walk, {0x63}, Tengwa2, CurlPlus);
    else
        Write(walk, {0x6F}, Tengwa2, NoCurl);
}

void RyRule(Walk& walk) {
    if (walk.settings.RTengwa == 1)
        Write(walk, {0x37, 0xCD}, Tengwa1, NoCurl);
    else
        Write(walk, {0x36, 0xCD}, Tengwa1, CurlPlus);
}

void RrRule(Walk& walk) {
    if (walk.settings.RTengwa == 1)
        Write(walk, {0x37, D2}, Tengwa1, NoCurl);
    else
        Write(walk, {0x36, D3}, Tengwa1, CurlPlus);
}

void RRule(Walk& walk) {
    if (walk.settings.RTengwa == 1)
        Write(walk, {0x37}, Tengwa1, NoCurl);
    else
        Write(walk, {0x36}, Tengwa1, CurlPlus);
}

void SsRule(Walk& walk, int follower) {
    const bool dubbZ = walk.settings.DubbZ != 0;
    if (IsVowelFollower(walk, follower))
        dubbZ ? Write(walk, {0x2C}, Tengwa1, NoCurl) : Write(walk, {0x69, D1}, Tengwa1, NoCurl);
    else
        dubbZ ? Write(walk, {0x6B}, Tengwa1, NoCurl) : Write(walk, {0x38, D3}, Tengwa1, NoCurl);
}

void ZzRule(Walk& walk, int follower) {
    if (IsVowelFollower(walk, follower))
        Write(walk, {0x2C, D0}, Tengwa1, NoCurl);
    else
        Write(walk, {0x4B, D3}, Tengwa1, NoCurl);
}

void SRule(Walk& walk, int follower) {
    if (IsVowelFollower(walk, follower)) {
        Write(walk, {0x69}, Tengwa1, NoCurl);
    } else if (walk.settings.SKrok != 0 && IsWordEndFollower(follower) &&
               walk.HookClass != NoCurl) {
        WriteSCurl(walk);
        walk.HookClass = NoCurl;
    } else {
        Write(walk, {0x38}, Tengwa3, NoCurl);
    }
}

void SharpSRule(Walk& walk, int follower) {
    const bool dubbZ = walk.settings.DubbZ != 0;
    if (IsPlainVowel(follower))
        dubbZ ? Write(walk, {0x2C}, Tengwa1, NoCurl) : Write(walk, {0x69, D0}, Tengwa1, NoCurl);
    else
        dubbZ ? Write(walk, {0x6B}, Tengwa1, NoCurl) : Write(walk, {0x38, D1}, Tengwa1, NoCurl);
}

void XRule(Walk& walk, int follower) {
    if (IsPlainVowel(follower))
        Write(walk, {0x61, 0x69}, Tengwa3, Keep);
    else if (follower == ' ' || follower == NoCharacter)
        Write(walk, {0x61, 0x7C}, Tengwa3, Keep);
    else
        Write(walk, {0x61, 0x38}, Tengwa3, Keep);
}

void ZRule(Walk& walk, int follower) {
    Write(walk, {IsVowelFollower(walk, follower) ? Code{0x2C} : Code{0x4B}}, Tengwa1, NoCurl);
}

template <Vowel V> void ShortVowel(Walk& walk) {
    PlaceShortVowel(walk, TehtaOf(walk.settings, V));
}

template <Vowel V> void LongVowel(Walk& walk) {
    PlaceLongVowel(walk, TehtaOf(walk.settings, V));
}

// The o sign takes variant 1 after class 1 and variant 2 after class 2.
void ShortO(Walk& walk) {
    PlaceShortVowel(walk, walk.settings.TehtaO, /*exchangeOneAndTwo=*/true);
}

void YRule(Walk& walk) {
    if (walk.settings.YTengwa != 0)
        Write(walk, {0x68, 0xCD}, Tengwa1, CurlPlus);
    else
        ShortVowel<Vowel::Y>(walk);
}

// æ: the a sign, then an e sign on a short carrier.
void AeRule(Walk& walk) {
    const TehtaArray& a = walk.settings.TehtaA;
    const TehtaArray& e = walk.settings.TehtaE;
    switch (walk.PrevClass) {
    case WordStart:
    case NoCarrier:
        walk.Write(ShortCarrier), walk.Write(a[3]), walk.Write(ShortCarrier), walk.Write(e[3]);
        walk.SetClasses(NoCarrier, NoCurl);
        return;
    case Tengwa1:
        walk.Write(a[2]), walk.Write(ShortCarrier), walk.Write(e[3]);
        break;
    case Tengwa2:
    case Tengwa3:
        walk.Write(a[0]), walk.Write(ShortCarrier), walk.Write(e[1]);
        break;
    default:
        return;
    }
    walk.PrevClass = NoCarrier;
}

constexpr Rule Triples[] = {
    {"khw", HwRule},
    {"chw", HwRule},
    {"ghw", {0x76}, Tengwa3, CurlPlus},
    {"nqu", {0x76}, Tengwa3, CurlPlus},
    {"ngw", {0x78}, Tengwa3, CurlBar},
    {"sty", {0x33, 0xCD}, Tengwa1, CurlPlus},
    {"nty", {0x34, 0xCC}, Tengwa3, CurlPlus},
};

constexpr Rule Pairs[] = {
    {"ty", {0x31, 0xCD}, Tengwa1, CurlPlus},
    {"dy", {0x32, 0xCC}, Tengwa3, CurlPlus},
    {"ny", {0x35, 0xCC}, Tengwa3, CurlPlus},
    {"ry", RyRule},
    {"ly", {0x6A, 0xCC}, Tengwa3, CurlUnderscore},
    {"qu", {0x7A}, Tengwa2, CurlBar},
    {"kw", {0x7A}, Tengwa2, CurlBar},
    {"gw", {0x78}, Tengwa3, CurlBar},
    {"gh", {0x66}, Tengwa3, CurlPlus},
    {"ng", {0x62}, Tengwa3, CurlPlus},
    {"hw", HwRule},
    {"nk", {0x66}, Tengwa3, CurlPlus},
    {"nc", {0x66}, Tengwa3, CurlPlus},
    {"th", {0x33}, Tengwa1, CurlPlus},
    {"ph", {0x51}, Tengwa1, CurlPlus},
    {"bh", {0x57}, Tengwa3, CurlPlus},
    {"kh", {0x64}, Tengwa2, CurlPlus},
    {"ch", {0x64}, Tengwa2, CurlPlus},
    {"nt", {0x34}, Tengwa3, CurlPlus},
    {"mp", {0x72}, Tengwa3, CurlPlus},
    {"nd", {0x32}, Tengwa3, CurlPlus},
    {"mb", {0x77}, Tengwa3, CurlPlus},
    {"ld", {0x6D}, Tengwa3, NoCurl},
    {"rd", {0x75}, Tengwa1, NoCurl},
    {"bb", {0x77, D0}, Tengwa3, CurlPlus},
    {"cc", {0x61, D1}, Tengwa2, CurlBar},
    {"kk", {0x61, D1}, Tengwa2, CurlBar},
    {"ck", {0x61, D1}, Tengwa2, CurlBar},
    {"dd", {0x32, D0}, Tengwa3, CurlPlus},
    {"ff", {0x65, D3}, Tengwa1, CurlPlus},
    {"gg", {0x73, D0}, Tengwa3, CurlBar},
    {"hh", {0x39, D3}, NoCarrier, NoCurl},
    {"jj", {0x6C, D3}, Tengwa1, NoCurl},
    {"ll", {0x6A, D0}, Tengwa3, NoCurl},
    {"mm", {0x74, D2}, Tengwa3, CurlPlus},
    {"nn", {0x35, D2}, Tengwa3, CurlPlus},
    {"pp", {0x71, D1}, Tengwa1, CurlPlus},
    {"rr", RrRule},
    {"ss", SsRule},
    {"tt", {0x31, D1}, Tengwa1, CurlPlus},
    {"vv", {0x79, D3}, Tengwa3, CurlPlus},
    {"zz", ZzRule},
};

constexpr Rule Singles[] = {
    CarriageReturn,
    Hyphen,
    Space,
    {"aàãä", ShortVowel<Vowel::A>},
    {"áâ", LongVowel<Vowel::A>},
    {"æ", AeRule},
    {"b", {0x77}, Tengwa3, CurlPlus},
    {"c", {0x61}, Tengwa1, CurlBar},
    {"d", {0x32}, Tengwa3, CurlPlus},
    {"þ", {0x33}, Tengwa1, CurlPlus},
    {"eèëø", ShortVowel<Vowel::E>},
    {"éê", LongVowel<Vowel::E>},
    {"f", {0x65}, Tengwa1, CurlPlus},
    {"g", {0x73}, Tengwa3, CurlBar},
    {"h", HRule},
    {"iìï", ShortVowel<Vowel::I>},
    {"íî", LongVowel<Vowel::I>},
    {"j", {0x6C}, Tengwa1, NoCurl},
    {"k", {0x61}, Tengwa1, CurlBar},
    {"l", {0x6A}, Tengwa3, CurlUnderscore},
    {"m", {0x74}, Tengwa3, CurlPlus},
    {"n", {0x35}, Tengwa3, CurlPlus},
    {"ñ", {0x67}, Tengwa3, CurlPlus},
    {"oòõöå", ShortO},
    {"óô", LongVowel<Vowel::O>},
    {"p", {0x71}, Tengwa1, CurlPlus},
    {"q", {0x7A}, Tengwa1, CurlBar},
    {"r", RRule},
    {"s", SRule},
    {"ß", SharpSRule},
    {"t", {0x31}, Tengwa1, CurlPlus},
    {"uùü", ShortVowel<Vowel::U>},
    {"úû", LongVowel<Vowel::U>},
    {"v", {0x79}, Tengwa1, CurlPlus},
    {"w", {0x2E}, Tengwa1, NoCurl},
    {"x", XRule},
    {"yÿ", YRule},
    {"z", ZRule},
};

} // namespace

const Mode& QuenyaRules() {
    static constexpr Mode mode{Triples, Pairs, Singles, /*formatMarksInLongerSteps=*/true};
    return mode;
}

} // namespace veldrask::engine
