// The splash window: shown while the settings load and the main window is built.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace veldrask {

class frmStartBild : public QWidget {
    Q_OBJECT
  public:
    // `picture` is the splash bitmap; the window takes its size.
    explicit frmStartBild(const QString& picture = QStringLiteral(":/splash/splash.bmp"));

  private:
    void tick();

    QLabel* Picture1;
    QTimer* Timer1;
};

} // namespace veldrask
