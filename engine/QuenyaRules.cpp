// Quenya mode: consonants as tengwar, every vowel as a sign on the tengwa before it or on a
// carrier. The tables are tried top to bottom; the first row that matches wins.
#include "engine/Walk.h"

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
        Write(walk, {0x63}, 2, 1);
    else
        Write(walk, {0x6F}, 2, 0);
}

void RyRule(Walk& walk) {
    if (walk.settings.RTengwa == 1)
        Write(walk, {0x37, 0xCD}, 1, 0);
    else
        Write(walk, {0x36, 0xCD}, 1, 1);
}

void RrRule(Walk& walk) {
    if (walk.settings.RTengwa == 1)
        Write(walk, {0x37, D2}, 1, 0);
    else
        Write(walk, {0x36, D3}, 1, 1);
}

void RRule(Walk& walk) {
    if (walk.settings.RTengwa == 1)
        Write(walk, {0x37}, 1, 0);
    else
        Write(walk, {0x36}, 1, 1);
}

void SsRule(Walk& walk, int follower) {
    const bool dubbZ = walk.settings.DubbZ != 0;
    if (IsVowelFollower(walk, follower))
        dubbZ ? Write(walk, {0x2C}, 1, 0) : Write(walk, {0x69, D1}, 1, 0);
    else
        dubbZ ? Write(walk, {0x6B}, 1, 0) : Write(walk, {0x38, D3}, 1, 0);
}

void ZzRule(Walk& walk, int follower) {
    if (IsVowelFollower(walk, follower))
        Write(walk, {0x2C, D0}, 1, 0);
    else
        Write(walk, {0x4B, D3}, 1, 0);
}

void SRule(Walk& walk, int follower) {
    if (IsVowelFollower(walk, follower)) {
        Write(walk, {0x69}, 1, 0);
    } else if (walk.settings.SKrok != 0 && IsWordEndFollower(follower) && walk.HookClass != 0) {
        WriteSCurl(walk);
        walk.HookClass = 0;
    } else {
        Write(walk, {0x38}, 3, 0);
    }
}

void SharpSRule(Walk& walk, int follower) {
    const bool dubbZ = walk.settings.DubbZ != 0;
    if (IsPlainVowel(follower))
        dubbZ ? Write(walk, {0x2C}, 1, 0) : Write(walk, {0x69, D0}, 1, 0);
    else
        dubbZ ? Write(walk, {0x6B}, 1, 0) : Write(walk, {0x38, D1}, 1, 0);
}

void XRule(Walk& walk, int follower) {
    if (IsPlainVowel(follower))
        Write(walk, {0x61, 0x69}, 3, Keep);
    else if (follower == ' ' || follower == NoCharacter)
        Write(walk, {0x61, 0x7C}, 3, Keep);
    else
        Write(walk, {0x61, 0x38}, 3, Keep);
}

void ZRule(Walk& walk, int follower) {
    Write(walk, {IsVowelFollower(walk, follower) ? Code{0x2C} : Code{0x4B}}, 1, 0);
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
        Write(walk, {0x68, 0xCD}, 1, 1);
    else
        ShortVowel<Vowel::Y>(walk);
}

// æ: the a sign, then an e sign on a short carrier.
void AeRule(Walk& walk) {
    const TehtaArray& a = walk.settings.TehtaA;
    const TehtaArray& e = walk.settings.TehtaE;
    switch (walk.PrevClass) {
    case 5:
    case 0:
        walk.Write(0x60), walk.Write(a[3]), walk.Write(0x60), walk.Write(e[3]);
        walk.SetClasses(0, 0);
        return;
    case 1:
        walk.Write(a[2]), walk.Write(0x60), walk.Write(e[3]);
        break;
    case 2:
    case 3:
        walk.Write(a[0]), walk.Write(0x60), walk.Write(e[1]);
        break;
    default:
        return;
    }
    walk.PrevClass = 0;
}

constexpr Rule Triples[] = {
    {"khw", HwRule},
    {"chw", HwRule},
    {"ghw", {0x76}, 3, 1},
    {"nqu", {0x76}, 3, 1},
    {"ngw", {0x78}, 3, 3},
    {"sty", {0x33, 0xCD}, 1, 1},
    {"nty", {0x34, 0xCC}, 3, 1},
};

constexpr Rule Pairs[] = {
    {"ty", {0x31, 0xCD}, 1, 1},
    {"dy", {0x32, 0xCC}, 3, 1},
    {"ny", {0x35, 0xCC}, 3, 1},
    {"ry", RyRule},
    {"ly", {0x6A, 0xCC}, 3, 2},
    {"qu", {0x7A}, 2, 3},
    {"kw", {0x7A}, 2, 3},
    {"gw", {0x78}, 3, 3},
    {"gh", {0x66}, 3, 1},
    {"ng", {0x62}, 3, 1},
    {"hw", HwRule},
    {"nk", {0x66}, 3, 1},
    {"nc", {0x66}, 3, 1},
    {"th", {0x33}, 1, 1},
    {"ph", {0x51}, 1, 1},
    {"bh", {0x57}, 3, 1},
    {"kh", {0x64}, 2, 1},
    {"ch", {0x64}, 2, 1},
    {"nt", {0x34}, 3, 1},
    {"mp", {0x72}, 3, 1},
    {"nd", {0x32}, 3, 1},
    {"mb", {0x77}, 3, 1},
    {"ld", {0x6D}, 3, 0},
    {"rd", {0x75}, 1, 0},
    {"bb", {0x77, D0}, 3, 1},
    {"cc", {0x61, D1}, 2, 3},
    {"kk", {0x61, D1}, 2, 3},
    {"ck", {0x61, D1}, 2, 3},
    {"dd", {0x32, D0}, 3, 1},
    {"ff", {0x65, D3}, 1, 1},
    {"gg", {0x73, D0}, 3, 3},
    {"hh", {0x39, D3}, 0, 0},
    {"jj", {0x6C, D3}, 1, 0},
    {"ll", {0x6A, D0}, 3, 0},
    {"mm", {0x74, D2}, 3, 1},
    {"nn", {0x35, D2}, 3, 1},
    {"pp", {0x71, D1}, 1, 1},
    {"rr", RrRule},
    {"ss", SsRule},
    {"tt", {0x31, D1}, 1, 1},
    {"vv", {0x79, D3}, 3, 1},
    {"zz", ZzRule},
};

constexpr Rule Singles[] = {
    CarriageReturn,
    Hyphen,
    Space,
    {"aàãä", ShortVowel<Vowel::A>},
    {"áâ", LongVowel<Vowel::A>},
    {"æ", AeRule},
    {"b", {0x77}, 3, 1},
    {"c", {0x61}, 1, 3},
    {"d", {0x32}, 3, 1},
    {"þ", {0x33}, 1, 1},
    {"eèëø", ShortVowel<Vowel::E>},
    {"éê", LongVowel<Vowel::E>},
    {"f", {0x65}, 1, 1},
    {"g", {0x73}, 3, 3},
    {"h", HRule},
    {"iìï", ShortVowel<Vowel::I>},
    {"íî", LongVowel<Vowel::I>},
    {"j", {0x6C}, 1, 0},
    {"k", {0x61}, 1, 3},
    {"l", {0x6A}, 3, 2},
    {"m", {0x74}, 3, 1},
    {"n", {0x35}, 3, 1},
    {"ñ", {0x67}, 3, 1},
    {"oòõöå", ShortO},
    {"óô", LongVowel<Vowel::O>},
    {"p", {0x71}, 1, 1},
    {"q", {0x7A}, 1, 3},
    {"r", RRule},
    {"s", SRule},
    {"ß", SharpSRule},
    {"t", {0x31}, 1, 1},
    {"uùü", ShortVowel<Vowel::U>},
    {"úû", LongVowel<Vowel::U>},
    {"v", {0x79}, 1, 1},
    {"w", {0x2E}, 1, 0},
    {"x", XRule},
    {"yÿ", YRule},
    {"z", ZRule},
};

} // namespace

const Mode& QuenyaRules() {
    static const Mode mode(Triples, Pairs, Singles, /*formatMarksInLongerSteps=*/true);
    return mode;
}

} // namespace veldrask::engine
