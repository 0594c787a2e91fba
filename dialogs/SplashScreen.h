// The splash window: shown while the settings load and the main window is built.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace veldrask {

class SplashScreen : public QWidget {
    Q_OBJECT
  public:
    // Runs `startUp` on the first tick of its timer, which starts once the window has been
    // painted, so that the picture is on the screen while the program starts; then closes.
    // `picture` is the splash bitmap; the window takes its size.
    explicit SplashScreen(std::function<void()> startUp,
                          const QString& picture = QStringLiteral(":/splash/splash.bmp"));

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void startTicking();
    void tick();

    std::function<void()> startUp_;
    QLabel* picture_;
    QTimer* timer_;
};

} // namespace veldrask
