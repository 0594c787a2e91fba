#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "engine/FastWalk.h"
#include "engine/PlainWalk.h"
#include "engine/ResetPoints.h"
#include "engine/SharedRules.h"
#include "settings/Settings.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace veldrask::fuzz {

namespace {

using engine::Rule;
using engine::Walk;

// Probes the named rules in every state that changes what they write.
struct Prober {
    EngineCodes& result;

    void Add(std::string_view codes, std::size_t consumed) {
        for (char c : codes)
            result.writable.set(static_cast<unsigned char>(c));
        Count(codes.size(), consumed);
    }

    void Count(std::size_t written, std::size_t consumed) {
        result.maxCodesPerCharacter =
            std::max(result.maxCodesPerCharacter, (written + consumed - 1) / consumed);
    }

    // Runs `rule` on `input` followed by every possible follower, in every class state and
    // with every combination of the settings the rules branch on.
    void Probe(const Rule& rule, std::string_view input) {
        for (int variant = 0; variant < 128; ++variant) {
            Settings s = Defaults();
            s.HTengwa = variant & 1 ? 1 : 2;
            s.HWTengwa = variant & 2 ? 1 : 2;
            s.RTengwa = variant & 4 ? 1 : 2;
            s.DubbZ = variant >> 3 & 1;
            s.SKrok = variant >> 4 & 1;
            s.YTengwa = variant >> 5 & 1;
            s.Talstreck = variant >> 6 & 1;
            // A rule that reads its follower sees every byte and the end of the text.
            const int lastFollower = rule.byFollower ? 255 : engine::NoCharacter;
            for (int follower = engine::NoCharacter; follower <= lastFollower; ++follower) {
                std::string text(input);
                if (follower != engine::NoCharacter)
                    text += static_cast<char>(follower);
                for (int16_t prevClass = 0; prevClass <= 6; ++prevClass) {
                    for (int16_t hookClass = 0; hookClass <= 3; ++hookClass) {
                        std::string out;
                        Walk walk{s, text, out, 0, prevClass, hookClass};
                        if (rule.byFollower)
                            rule.byFollower(walk, follower);
                        else
                            rule.byClass(walk);
                        Add(out, input.size());
                    }
                }
            }
        }
    }

    void Rows(std::span<const Rule> rows, bool singles) {
        for (const Rule& rule : rows) {
            for (const std::string& input : Inputs(rule.input, singles)) {
                if (rule.byFollower || rule.byClass) {
                    Probe(rule, input);
                    continue;
                }
                std::size_t written = 0;
                for (engine::Code code : rule.codes) {
                    if (code == 0)
                        break;
                    ++written;
                    // The signs of the sign styles are taken with the glyph tables.
                    if (code < engine::D0)
                        result.writable.set(code);
                }
                Count(written, input.size());
            }
        }
    }

    // A single-character row lists its letters in UTF-8; each is one code page 1252 byte.
    static std::vector<std::string> Inputs(std::string_view input, bool singles) {
        if (!singles)
            return {std::string(input)};
        std::vector<std::string> letters;
        for (char c : Utf8ToCp1252(input))
            letters.emplace_back(1, c);
        return letters;
    }

    static Settings Defaults() {
        Settings s;
        SetSignStyle(s, 0);
        for (Vowel v : {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Y})
            SetTehtaShape(s, v, DefaultTehtaShape(v));
        return s;
    }
};

EngineCodes FindWritableCodes() {
    EngineCodes codes;
    Prober prober{codes};
    for (const TehtaArray& shape : TehtaGlyphSets)
        for (const std::string& glyph : shape)
            prober.Add(glyph, 1);
    for (int style : {0, 1}) {
        Settings s;
        SetSignStyle(s, style);
        for (const std::string& sign : s.DoublingSigns)
            prober.Add(sign, 1);
        for (const std::string& sign : s.NasalSigns)
            prober.Add(sign, 1);
    }
    for (const engine::Mode* mode : {&engine::QuenyaRules(), &engine::BeleriandRules()}) {
        prober.Rows(mode->tripleRows, false);
        prober.Rows(mode->pairRows, false);
        prober.Rows(mode->singleRows, true);
    }
    // The walk's own steps: numerals and punctuation on every byte and pair of digits.
    const Settings defaults = Prober::Defaults();
    for (int c = 0; c < 256; ++c) {
        for (int16_t prevClass : {0, 6}) {
            for (char next : std::string_view("0129x")) {
                const std::string text{static_cast<char>(c), next};
                std::string out;
                Walk numeral{defaults, text, out, 0, prevClass, 0};
                engine::MatchNumber(numeral);
                engine::MatchPunctuation(numeral);
                prober.Add(out, std::max<std::size_t>(numeral.Pos, 1));
            }
        }
    }
    // The steps the user's settings drive: additional tengwar, format marks, "of the", dashes.
    Settings user = defaults;
    user.ATA1 = "a", user.ATA2 = "b", user.ATA3 = "c", user.ATA4 = "d";
    user.ATB1 = "e", user.ATB2 = "f", user.ATB3 = "g", user.ATB4 = "h";
    user.FormateraH = "x", user.FormateraHW = "y", user.FormateraR = "z";
    user.HLetFormatera = user.HWLetFormatera = user.RLetFormatera = 1;
    user.OfTheSign = -1;
    user.Talstreck = 1;
    for (int16_t mode : {0, 1}) {
        user.QuenyaMode = mode;
        for (const char* text :
             {"a", "b", "c", "d", "e", "f", "g", "h", "x", "y", "z", "--", "of the"}) {
            const std::string out = Transcribe(text, user);
            prober.Add(out, std::string_view(text).size());
        }
    }
    return codes;
}

int16_t Number(uint8_t byte) {
    if (byte == 0x7F)
        return INT16_MAX;
    if (byte == 0x80)
        return INT16_MIN;
    return static_cast<int8_t>(byte);
}

Settings ReadSettings(FuzzInput& input) {
    Settings s;
    for (int16_t* field : {&s.QuenyaMode, &s.Talstreck, &s.YTengwa, &s.OfTheSign, &s.HTengwa,
                           &s.HWTengwa, &s.RTengwa, &s.HLetFormatera, &s.HWLetFormatera,
                           &s.RLetFormatera, &s.SKrok, &s.DubbZ, &s.NummerTecken})
        *field = Number(input.Byte());
    SetSignStyle(s, static_cast<int8_t>(input.Byte()));
    for (Vowel v : {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Y})
        SetTehtaShape(s, v, static_cast<int8_t>(input.Byte()));
    for (std::string* text : {&s.ATA1, &s.ATA2, &s.ATA3, &s.ATA4, &s.ATB1, &s.ATB2, &s.ATB3,
                              &s.ATB4, &s.FormateraH, &s.FormateraHW, &s.FormateraR}) {
        const uint8_t length = input.Byte();
        *text = input.Bytes(length == 0xFF ? 300 : length % 8);
    }
    return s;
}

std::chrono::nanoseconds ThreadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Where `codes` part from the plain walk's, or "" where they agree.
std::string Disagreement(const std::string& codes, const std::string& plain, const char* what) {
    if (codes == plain)
        return {};
    const auto [differs, _] = std::mismatch(codes.begin(), codes.end(), plain.begin(), plain.end());
    return std::string(what) + " differ from the plain walk's from code " +
           std::to_string(differs - codes.begin());
}

// A few reset points spread over the text, each cut there: the pieces give the whole's codes.
std::string CheckResetPoints(std::string_view text, const Settings& settings,
                             const std::string& whole) {
    constexpr std::size_t Cuts = 8;
    const ResetPoints points(settings);
    for (std::size_t k = 1; k <= Cuts; ++k) {
        std::size_t pos = text.size() * k / (Cuts + 1);
        while (pos < text.size() && !points.IsResetPoint(text, pos))
            ++pos;
        if (pos == 0 || pos >= text.size())
            continue;
        if (Transcribe(text.substr(0, pos), settings) + Transcribe(text.substr(pos), settings) !=
            whole)
            return "a cut at the reset point " + std::to_string(pos) + " changed the codes";
    }
    return {};
}

std::string Hex(unsigned char c) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    return {'0', 'x', Digits[c >> 4], Digits[c & 15]};
}

} // namespace

const EngineCodes& WritableCodes() {
    static const EngineCodes codes = FindWritableCodes();
    return codes;
}

std::string CheckTranscription(std::span<const uint8_t> bytes, bool timed) {
    FuzzInput input(bytes);
    const Settings settings = ReadSettings(input);
    // A buffer of exactly the text's size, so that any read past its end is caught.
    const std::span<const uint8_t> rest = input.Rest();
    const auto text = std::make_unique<char[]>(rest.size());
    std::copy(rest.begin(), rest.end(), text.get());
    const std::string_view source(text.get(), rest.size());

    const auto start = ThreadTime();
    const std::string out = Transcribe(source, settings);
    const auto elapsed = ThreadTime() - start;

    const EngineCodes& codes = WritableCodes();
    if (out.size() > codes.maxCodesPerCharacter * source.size())
        return std::to_string(out.size()) + " codes for " + std::to_string(source.size()) +
               " characters";
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 0x26)
            return "the code 0x26 at " + std::to_string(i);
        if (!codes.writable.test(c))
            return "the code " + Hex(c) + ", which no table writes, at " + std::to_string(i);
    }
    if (std::string problem = CheckResetPoints(source, settings, out); !problem.empty())
        return problem;
    // Processor time, so that waiting for a processor does not count; generous enough for a
    // sanitized build, and a walk that goes back over the text, or stalls, still exceeds it
    // long before the input reaches libFuzzer's size limit.
    using namespace std::chrono_literals;
    if (timed && elapsed > 20ms + source.size() * 2us)
        return "took " + std::to_string(elapsed / 1us) + " us for " +
               std::to_string(source.size()) + " characters";
    const std::string plain = engine::PlainTranscription(source, settings);
    if (std::string problem = Disagreement(out, plain, "the codes"); !problem.empty())
        return problem;
    return Disagreement(StreamedTranscription(source, settings), plain, "the codes in streams");
}

std::string StreamedTranscription(std::string_view text, const Settings& settings) {
    static const engine::FastWalk quenya(engine::QuenyaRules(), /*shortestStream=*/1);
    static const engine::FastWalk beleriand(engine::BeleriandRules(), /*shortestStream=*/1);
    std::string out;
    engine::Walk walk{settings, text, out};
    (settings.QuenyaMode != 0 ? quenya : beleriand).Run(walk);
    return out;
}

} // namespace veldrask::fuzz
