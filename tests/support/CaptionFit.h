// Whether the captions of a window fit their controls in the fonts they are drawn in: labels,
// check boxes and option buttons beside their indicator, push buttons and the titles of group
// boxes. A caption that does not fit is clipped, or hidden under the control beside it.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace veldrask::test {

// One line for every caption of `window` (its visible controls, at any depth) that does not
// fit: the control's name, its caption, the width and height it needs and has, in pixels.
QStringList CaptionsThatDoNotFit(const QWidget* window);

} // namespace veldrask::test
