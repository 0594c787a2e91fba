#include "engine/Engine.h"

#include "engine/FastWalk.h"

namespace veldrask {

namespace {

void RunMode(std::string_view text, const Settings& settings, std::string& out,
             const engine::FastWalk& fastWalk) {
    engine::Walk walk{settings, text, out};
    fastWalk.Run(walk);
}

void TranscribeInto(std::string_view text, const Settings& settings, std::string& out) {
    if (settings.QuenyaMode != 0)
        TranscribeQuenya(text, settings, out);
    else
        TranscribeBeleriand(text, settings, out);
}

} // namespace

void TranscribeQuenya(std::string_view text, const Settings& settings, std::string& out) {
    static const engine::FastWalk quenya(engine::QuenyaRules());
    RunMode(text, settings, out, quenya);
}

void TranscribeBeleriand(std::string_view text, const Settings& settings, std::string& out) {
    static const engine::FastWalk beleriand(engine::BeleriandRules());
    RunMode(text, settings, out, beleriand);
}

std::string Transcribe(std::string_view text, const Settings& settings) {
    std::string out;
    TranscribeInto(text, settings, out);
    return out;
}

// The last result's buffer is reused, so that transcribing again after an edit allocates
// nothing.
void GenerateTengwar(Engine& engine, std::string_view text, const Settings& settings) {
    engine.SourceText.assign(text);
    engine.TengwarText.clear();
    TranscribeInto(engine.SourceText, settings, engine.TengwarText);
}

} // namespace veldrask
