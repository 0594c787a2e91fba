// The main window's own keys of the settings file: its placement under [Position], the size
// box's text under [Fonts] TengwarFontSz and [Generering] Automatisk. They are read when the
// window is created and written when it closes, through the rows of the settings table.
//
//   const StoredWindow stored = ReadMainWindowKeys(settings, IniReader(path));
//   ... place the window, fill the size box ...
//   WriteMainWindowKeys(path, {.sizeBoxText = "14", .maximised = false, .frame = {...}});
#pragma once

#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veldrask {

// A stored Width or Height must exceed this many twips to count.
inline constexpr int SmallestStoredLength = 1000;
// The Height of a window that has none stored, in twips.
inline constexpr int DefaultWindowHeight = 6000;
// The size box's text, and the Tengwar pane's point size, without a positive stored size.
inline constexpr std::string_view DefaultSizeBoxText = "12";
inline constexpr int DefaultPaneSize = 12;

// [Position] Status.
enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

// A window's outer frame in twips: frame, title bar and menu bar included.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a window with the outer frame `frame` is shown, given the free areas of the screens
// (without panels and docks), all in one unit. A frame that lies wholly inside one area stays
// as it is. Any other is cut down to the area it overlaps most (the first area when it overlaps
// none) and moved into it, so that a placement edited by hand, or left from a larger screen,
// never makes a window larger than the screen or out of sight. With no areas, nothing changes.
WindowFrame FitOnScreen(const WindowFrame& frame, std::span<const WindowFrame> areas);

// What the window takes from the settings file when it is created.
struct StoredWindow {
    std::optional<int> left, top; // X and Y; none keeps the window where it starts
    std::optional<int> width;     // none: the caller's default, half the screen's width
    int height = DefaultWindowHeight;
    WindowState state = WindowState::Normal; // how the window is shown at first
    std::string sizeBoxText;                 // TengwarFontSz exactly as read, or DefaultSizeBoxText
    int paneSize = 0;            // the Tengwar pane's point size: its number, or DefaultPaneSize
    bool automaticKnown = false; // Automatisk is in the file: the Generate button follows it
};

// Reads the window's keys. settings.TengwarFontSz and settings.Automatisk take their values on
// the way.
StoredWindow ReadMainWindowKeys(Settings& settings, const IniReader& reader);

// What the window writes when it closes.
struct ClosingWindow {
    std::string sizeBoxText; // the size box's text exactly as it shows, leading blank included
    bool minimised = false;
    bool maximised = false; // a window minimised from its maximised state is both
    WindowFrame frame;      // the normal (not minimised or maximised) frame
};

// Writes TengwarFontSz, Status and, unless the window is maximised, X, Y, Width and Height, in
// one rewrite of the file. Closing a maximised window leaves the earlier placement in the file.
IniStatus WriteMainWindowKeys(const std::string& file, const ClosingWindow& window);

} // namespace veldrask
