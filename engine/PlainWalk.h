// The walk as it is defined, and no more: every iteration runs the steps in their fixed order,
// and every step reads its table row by row. It is the reference for the fast walk that the
// engine runs (FastWalk.h), which must write the same codes for every text and setting.
#pragma once

#include "engine/Walk.h"

namespace veldrask::engine {

// Runs the walk over walk.text with the mode's tables, appending to walk.out.
void RunPlainWalk(Walk& walk, const Mode& mode);

// `text` transcribed by the plain walk, in the mode that settings.QuenyaMode selects.
std::string PlainTranscription(std::string_view text, const Settings& settings);

} // namespace veldrask::engine
