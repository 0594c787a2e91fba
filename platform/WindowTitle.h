// A window title that is really empty. An empty title is shown by the window system as the
// application's name, since the toolkit never leaves a title empty.
#pragma once

class QWidget;

namespace veldrask {

// Empties the title the window system shows for `window` (on X11 both WM_NAME and
// _NET_WM_NAME); elsewhere it does nothing. Call it once the native window exists and again
// whenever the window is shown, before the window manager maps it.
void ClearWindowTitle(QWidget* window);

} // namespace veldrask
