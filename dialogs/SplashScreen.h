// The splash window: shown while the settings load and the main window is built.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace veldrask {

class SplashScreen : public QWidget {
    Q_OBJECT
  public:
    // `picture` is the splash bitmap; the window takes its size.
    explicit SplashScreen(const QString& picture = QStringLiteral(":/splash/splash.bmp"));

  private:
    void tick();

    QLabel* picture_;
    QTimer* timer_;
};

} // namespace veldrask
