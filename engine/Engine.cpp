#include "engine/Engine.h"

#include "engine/Walk.h"

namespace veldrask {

namespace {

void RunMode(std::string_view text, const Settings& settings, std::string& out,
             const engine::Mode& mode) {
    engine::Walk walk{settings, text, out};
    engine::RunWalk(walk, mode);
}

} // namespace

void TranscribeQuenya(std::string_view text, const Settings& settings, std::string& out) {
    RunMode(text, settings, out, engine::QuenyaRules());
}

void TranscribeBeleriand(std::string_view text, const Settings& settings, std::string& out) {
    RunMode(text, settings, out, engine::BeleriandRules());
}

// Most letters write one code; reserving that much avoids regrowth on long texts.
std::string Transcribe(std::string_view text, const Settings& settings) {
    std::string out;
    out.reserve(text.size());
    if (settings.QuenyaMode != 0)
        TranscribeQuenya(text, settings, out);
    else
        TranscribeBeleriand(text, settings, out);
    return out;
}

void GenerateTengwar(Engine& engine, std::string_view text, const Settings& settings) {
    engine.SourceText.assign(text);
    engine.TengwarText = Transcribe(engine.SourceText, settings);
}

} // namespace veldrask
