// Beleriand mode: every vowel is a tengwa of its own, a long vowel adds a sign to it, and a
// nasal before certain consonants is a sign added to that consonant. The tables are tried
// top to bottom; the first row that matches wins.
#include "engine/Walk.h"

namespace veldrask::engine {

namespace {

void SRule(Walk& walk, int follower) {
    if (walk.settings.SKrok != 0 && IsWordEndFollower(follower) && walk.HookClass != 0) {
        WriteSCurl(walk);
    } else {
        walk.Write(0x38);
        walk.PrevClass = 3;
    }
    walk.HookClass = 0;
}

void SharpSRule(Walk& walk) {
    if (walk.settings.DubbZ != 0) {
        walk.Write(0x6B);
    } else {
        walk.Write(0x38);
        walk.Write(D1);
    }
    walk.SetClasses(1, 0);
}

void XRule(Walk& walk, int follower) {
    walk.Write(0x61);
    walk.Write(follower == ' ' || follower == NoCharacter ? 0x7C : 0x38);
    walk.PrevClass = 3;
}

constexpr Rule Triples[] = {
    {"khw", {0x63}, 7, Keep},
    {"ghw", {0x76}, 7, Keep},
    {"sty", {0x33, 0x3B}, 7, Keep},
    {"nty", {0x34, 0x2F}, 7, Keep},
};

constexpr Rule Pairs[] = {
    {"ai", {0x5D, 0xD6}, 1, 1},    {"ay", {0x5D, 0xD6}, 1, 1},    {"oi", {0x68, 0xD6}, 1, 1},
    {"oy", {0x68, 0xD6}, 1, 1},    {"ui", {0x2E, 0xD6}, 1, 0},    {"uy", {0x2E, 0xD6}, 1, 0},
    {"ei", {0x6C, 0xD6}, 1, 0},    {"ey", {0x6C, 0xD6}, 1, 0},    {"dh", {0x34}, 3, 1},
    {"hw", {0x6F}, 2, 1},          {"nk", {0x61, N1}, 3, 1},      {"nc", {0x61, N1}, 3, 1},
    {"th", {0x33}, 7, Keep},       {"nt", {0x31, N1}, 7, Keep},   {"mp", {0x71, N1}, 7, Keep},
    {"nd", {0x32, N0}, 7, Keep},   {"mb", {0x77, N0}, 7, Keep},   {"kh", {0x63}, 7, Keep},
    {"lh", {0x6D}, 7, Keep},       {"rh", {0x75}, 7, Keep},       {"gh", {0x76}, 7, Keep},
    {"zh", {0x66}, 7, Keep},       {"ch", {0x64}, 7, Keep},       {"hk", {0x64}, 7, Keep},
    {"ck", {0x61, 0x61}, 7, Keep}, {"kk", {0x61, 0x61}, 7, Keep}, {"cc", {0x61, 0x61}, 7, Keep},
    {"mm", {0x74}, 7, Keep},       {"nn", {0x35}, 7, Keep},       {"ss", {0x38, 0x38}, 7, Keep},
};

constexpr Rule Singles[] = {
    CarriageReturn,
    Hyphen,
    Space,
    {"aàãä", {0x5D}, 1, 1},
    {"áâ", {0x5D, 0x46}, 1, 1},
    {"æ", {0x5D, 0x6C}, 1, 0},
    {"b", {0x77}, 3, 1},
    {"c", {0x61}, 1, 3},
    {"d", {0x32}, 3, 1},
    {"þ", {0x33}, 1, 1},
    {"eèëø", {0x6C}, 1, 0},
    {"éê", {0x6C, 0x46}, 1, 0},
    {"f", {0x65}, 1, 1},
    {"g", {0x73}, 3, 3},
    {"h", HRule},
    {"iì", {0x60}, 0, 0},
    {"ï", {0x60, 0x42}, 0, 0},
    {"í", {0x7E}, 0, 0},
    {"î", {0x7E, 0x42}, 0, 0},
    {"j", {0x6C}, 1, 0},
    {"k", {0x61}, 1, 3},
    {"l", {0x6A}, 3, 2},
    {"m", {0x79}, 1, 1},
    {"n", {0x36}, 1, 1},
    {"ñ", {0x67}, 3, 1},
    {"oòõöå", {0x68}, 1, 0},
    {"óô", {0x68, 0x46}, 1, 1},
    {"p", {0x71}, 1, 1},
    {"q", {0x7A}, 1, 3},
    {"r", {0x37}, 1, 0},
    {"s", SRule},
    {"ß", SharpSRule},
    {"t", {0x31}, 1, 1},
    {"uùü", {0x2E}, 1, 0},
    {"úû", {0x2E, 0x46}, 1, 0},
    {"v", {0x72}, 3, 1},
    {"w", {0x6E}, 1, 1},
    {"x", XRule},
    {"yÿ", {0x49}, 1, 0},
    {"ý", {0x49, 0x46}, 1, 0},
    {"z", {0x4B}, 1, 0},
};

} // namespace

const Mode& BeleriandRules() {
    static const Mode mode(Triples, Pairs, Singles, /*formatMarksInLongerSteps=*/false);
    return mode;
}

} // namespace veldrask::engine
