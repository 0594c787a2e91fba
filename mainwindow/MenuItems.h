// Menu items with their object names, so that tests and readers find them as mnuKopiera and
// the like.
#pragma once

#include <QAction>
#include <QMenu>

namespace veldrask {

// `name` and `caption` are UTF-8.
inline QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

inline void AddMenuSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromUtf8(name));
}

} // namespace veldrask
