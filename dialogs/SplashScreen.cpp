#include "dialogs/SplashScreen.h"

#include "dialogs/CentreWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <utility>

namespace veldrask {

namespace {

// How long a shown splash window waits to be painted before the program starts all the same.
constexpr int UnpaintedStartMs = 2000;

} // namespace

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
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SplashScreen::tick);
}

// The tick waits for the first paint: a timer started before it fires before the window
// manager has shown the window, and the picture would never be seen.
void SplashScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    startTicking();
}

// A window system that never lets the window be painted must not keep the program from
// starting.
void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(UnpaintedStartMs, this, &SplashScreen::startTicking);
}

void SplashScreen::startTicking() {
    if (startUp_ && !timer_->isActive())
        timer_->start();
}

void SplashScreen::tick() {
    // Taken first: a message box during loading runs an event loop of its own, in which the
    // window is painted again, and no later tick may load a second time.
    const std::function<void()> startUp = std::exchange(startUp_, nullptr);
    startUp();
    close();
}

} // namespace veldrask
