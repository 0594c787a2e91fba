// The hourglass pointer for the whole application while long work runs without yielding.
#pragma once

namespace veldrask {

void SetWaitCursor();
// Restores the pointer in use before the matching SetWaitCursor.
void RestoreCursor();
bool IsWaitCursorShown();

// Shows the hourglass for its lifetime.
class WaitCursor {
  public:
    WaitCursor() { SetWaitCursor(); }
    ~WaitCursor() { RestoreCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace veldrask
