// The program towards the desktop: its name, version and application id, and the options that
// are answered before any window system is needed.
#pragma once

#include <optional>

namespace veldrask {

// Answers --version and --help on standard output, so both work without a display. Returns the
// exit status when one was answered; nothing when the program is to start its window.
std::optional<int> AnswerInformationOptions(int argc, const char* const argv[]);

// Gives the running application its name, its version and its desktop entry's name, which is
// also its Wayland app id.
void SetApplicationIdentity();

} // namespace veldrask
