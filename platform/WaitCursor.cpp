#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace veldrask {

void SetWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void RestoreCursor() {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool IsWaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace veldrask
