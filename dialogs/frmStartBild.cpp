#include "dialogs/frmStartBild.h"

#include "dialogs/CentreWindow.h"
#include "dialogs/StartProgram.h"
#include "mainwindow/Form1.h"
#include "platform/WaitCursor.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace veldrask {

frmStartBild::frmStartBild(const QString& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmStartBild"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
    setCursor(Qt::WaitCursor);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(QPixmap(picture));
    Picture1->adjustSize();
    Picture1->move(0, 0);
    setFixedSize(Picture1->size());
    CentreWindow(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &frmStartBild::tick);
    Timer1->start();
}

void frmStartBild::tick() {
    // Stopped first: a message box during loading runs an event loop of its own, and no later
    // tick may load a second time.
    Timer1->stop();
    Form1* mainWindow = LoadSettingsAndCreateMainWindow();
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow->show();
    RestoreCursor();
    close();
}

} // namespace veldrask
