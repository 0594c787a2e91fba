#pragma once

class QWidget;

namespace veldrask {

// Places the window so that its centre lies at the centre of its screen; a window larger than
// the screen gets a negative left or top. Every dialog calls it when it opens.
void CentreWindow(QWidget* window);

} // namespace veldrask
