#include "engine/Engine.h"

namespace veldrask {

void TranscribeQuenya(std::string_view, const Settings&, std::string&) {}
void TranscribeBeleriand(std::string_view, const Settings&, std::string&) {}

std::string Transcribe(std::string_view text, const Settings& settings) {
    std::string out;
    if (settings.QuenyaMode != 0)
        TranscribeQuenya(text, settings, out);
    else
        TranscribeBeleriand(text, settings, out);
    return out;
}

void GenerateTengwar(Engine& engine, std::string_view text, const Settings& settings) {
    engine.SourceText.assign(text);
    engine.TengwarText.clear();
    if (settings.QuenyaMode != 0)
        TranscribeQuenya(engine.SourceText, settings, engine.TengwarText);
    else
        TranscribeBeleriand(engine.SourceText, settings, engine.TengwarText);
}

} // namespace veldrask
