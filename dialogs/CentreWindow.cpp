#include "dialogs/CentreWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace veldrask {

void CentreWindow(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    // Before the first show the frame is unknown; the window's own size stands for it.
    const QSize size = window->isVisible() ? window->frameGeometry().size() : window->size();
    window->move(area.x() + area.width() / 2 - size.width() / 2,
                 area.y() + area.height() / 2 - size.height() / 2);
}

} // namespace veldrask
