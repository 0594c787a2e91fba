// Beleriand mode: every vowel is a tengwa of its own, a long vowel adds a sign to it, and a
// nasal before certain consonants is a sign added to that consonant. The tables are tried
// top to bottom; the first row that matches wins.
#include "engine/SharedRules.h"

namespace veldrask::engine {

namespace {

void SRule(Walk& walk, int follower) {
    if (walk.settings.SKrok != 0 && IsWordEndFollower(follower) && walk.HookClass != NoCurl) {
        WriteSCurl(walk);
    } else {
        walk.Write(0x38);
        walk.PrevClass = Tengwa3;
    }
    walk.HookClass = NoCurl;
}

void SharpSRule(Walk& walk) {
    if (walk.settings.DubbZ != 0) {
        walk.Write(0x6B);
    } else {
        walk.Write(0x38);
        walk.Write(D1);
    }
    walk.SetClasses(Tengwa1, NoCurl);
}

void XRule(Walk& walk, int follower) {
    walk.Write(0x61);
    walk.Write(follower == ' ' || follower == NoCharacter ? 0x7C : 0x38);
    walk.PrevClass = Tengwa3;
}

constexpr Rule Triples[] = {
    {"khw", {0x63}, Cluster, Keep},
    {"ghw", {0x76}, Cluster, Keep},
    {"sty", {0x33, 0x3B}, Cluster, Keep},
    {"nty", {0x34, 0x2F}, Cluster, Keep},
};

constexpr Rule Pairs[] = {
    {"ai", {0x5D, 0xD6}, Tengwa1, CurlPlus}, {"ay", {0x5D, 0xD6}, Tengwa1, CurlPlus},
    {"oi", {0x68, 0xD6}, Tengwa1, CurlPlus}, {"oy", {0x68, 0xD6}, Tengwa1, CurlPlus},
    {"ui", {0x2E, 0xD6}, Tengwa1, NoCurl},   {"uy", {0x2E, 0xD6}, Tengwa1, NoCurl},
    {"ei", {0x6C, 0xD6}, Tengwa1, NoCurl},   {"ey", {0x6C, 0xD6}, Tengwa1, NoCurl},
    {"dh", {0x34}, Tengwa3, CurlPlus},       {"hw", {0x6F}, Tengwa2, CurlPlus},
    {"nk", {0x61, N1}, Tengwa3, CurlPlus},   {"nc", {0x61, N1}, Tengwa3, CurlPlus},
    {"th", {0x33}, Cluster, Keep},           {"nt", {0x31, N1}, Cluster, Keep},
    {"mp", {0x71, N1}, Cluster, Keep},       {"nd", {0x32, N0}, Cluster, Keep},
    {"mb", {0x77, N0}, Cluster, Keep},       {"kh", {0x63}, Cluster, Keep},
    {"lh", {0x6D}, Cluster, Keep},           {"rh", {0x75}, Cluster, Keep},
    {"gh", {0x76}, Cluster, Keep},           {"zh", {0x66}, Cluster, Keep},
    {"ch", {0x64}, Cluster, Keep},           {"hk", {0x64}, Cluster, Keep},
    {"ck", {0x61, 0x61}, Cluster, Keep},     {"kk", {0x61, 0x61}, Cluster, Keep},
    {"cc", {0x61, 0x61}, Cluster, Keep},     {"mm", {0x74}, Cluster, Keep},
    {"nn", {0x35}, Cluster, Keep},           {"ss", {0x38, 0x38}, Cluster, Keep},
};

constexpr Rule Singles[] = {
    CarriageReturn,
    Hyphen,
    Space,
    {"aàãä", {0x5D}, Tengwa1, CurlPlus},
    {"áâ", {0x5D, 0x46}, Tengwa1, CurlPlus},
    {"æ", {0x5D, 0x6C}, Tengwa1, NoCurl},
    {"b", {0x77}, Tengwa3, CurlPlus},
    {"c", {0x61}, Tengwa1, CurlBar},
    {"d", {0x32}, Tengwa3, CurlPlus},
    {"þ", {0x33}, Tengwa1, CurlPlus},
    {"eèëø", {0x6C}, Tengwa1, NoCurl},
    {"éê", {0x6C, 0x46}, Tengwa1, NoCurl},
    {"f", {0x65}, Tengwa1, CurlPlus},
    {"g", {0x73}, Tengwa3, CurlBar},
    {"h", HRule},
    {"iì", {0x60}, NoCarrier, NoCurl},
    {"ï", {0x60, 0x42}, NoCarrier, NoCurl},
    {"í", {0x7E}, NoCarrier, NoCurl},
    {"î", {0x7E, 0x42}, NoCarrier, NoCurl},
    {"j", {0x6C}, Tengwa1, NoCurl},
    {"k", {0x61}, Tengwa1, CurlBar},
    {"l", {0x6A}, Tengwa3, CurlUnderscore},
    {"m", {0x79}, Tengwa1, CurlPlus},
    {"n", {0x36}, Tengwa1, CurlPlus},
    {"ñ", {0x67}, Tengwa3, CurlPlus},
    {"oòõöå", {0x68}, Tengwa1, NoCurl},
    {"óô", {0x68, 0x46}, Tengwa1, CurlPlus},
    {"p", {0x71}, Tengwa1, CurlPlus},
    {"q", {0x7A}, Tengwa1, CurlBar},
    {"r", {0x37}, Tengwa1, NoCurl},
    {"s", SRule},
    {"ß", SharpSRule},
    {"t", {0x31}, Tengwa1, CurlPlus},
    {"uùü", {0x2E}, Tengwa1, NoCurl},
    {"úû", {0x2E, 0x46}, Tengwa1, NoCurl},
    {"v", {0x72}, Tengwa3, CurlPlus},
    {"w", {0x6E}, Tengwa1, CurlPlus},
    {"x", XRule},
    {"yÿ", {0x49}, Tengwa1, NoCurl},
    {"ý", {0x49, 0x46}, Tengwa1, NoCurl},
    {"z", {0x4B}, Tengwa1, NoCurl},
};

} // namespace

const Mode& BeleriandRules() {
    static constexpr Mode mode{Triples, Pairs, Singles, /*formatMarksInLongerSteps=*/false};
    return mode;
}

} // namespace veldrask::engine
