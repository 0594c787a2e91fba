#include "dialogs/SplashScreen.h"

#include "dialogs/CentreWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace veldrask {

SplashScreen::SplashScreen(std::function<void()> startUp, const QString& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), startUp_(std::move(startUp)) {
    setObjectName(QStringLiteral("frmStartBild"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
    setCursor(Qt::WaitCursor);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setPixmap(QPixmap(picture));
    picture_->adjustSize();
    picture_->move(0, 0);
    setFixedSize(picture_->size());
    CentreWindow(this);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &SplashScreen::tick);
    timer_->start();
}

void SplashScreen::tick() {
    // Stopped first: a message box during loading runs an event loop of its own, and no later
    // tick may load a second time.
    timer_->stop();
    startUp_();
    close();
}

} // namespace veldrask
