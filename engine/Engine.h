// The transcription engine: turns Windows-1252 text into Tengwar font codes.
// Every run transcribes the whole text from the beginning; a run cannot fail on any text.
#pragma once

#include "settings/Settings.h"

#include <string>
#include <string_view>

namespace veldrask {

// The engine state, kept between runs: the last text transcribed and its result.
struct Engine {
    std::string SourceText;
    std::string TengwarText;
};

// The engine half of GenerateTengwar: copies `text` into SourceText and replaces TengwarText
// with its transcription in the mode that settings.QuenyaMode selects.
void GenerateTengwar(Engine& engine, std::string_view text, const Settings& settings);

// Transcribes `text` in the mode that settings.QuenyaMode selects and returns the codes.
std::string Transcribe(std::string_view text, const Settings& settings);

// The two modes on their own, appending to `out`.
void TranscribeQuenya(std::string_view text, const Settings& settings, std::string& out);
void TranscribeBeleriand(std::string_view text, const Settings& settings, std::string& out);

} // namespace veldrask
