#include "dialogs/AboutBox.h"
#include "dialogs/CentreWindow.h"
#include "dialogs/SplashScreen.h"
#include "dialogs/StartProgram.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "support/GuiTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace veldrask;
using namespace veldrask::test;

class StartUpTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(LoadFixtureFonts()); }
    void init() { state_ = std::make_unique<FreshState>(); }
    void cleanup();
    void startUpOrder();
    void unpaintedSplashStartsAnyway();
    void loadedSettingsWinOverTheWindowsOwn_data();
    void loadedSettingsWinOverTheWindowsOwn();
    void tickRunsOnceWhileAMessageBoxIsUp();
    void splashTakesThePicturesSize();
    void aboutBox();
    void aboutFromTheMenuReturnsFocus();
    void centreWindow_data();
    void centreWindow();

  private:
    static QList<MainWindow*> MainWindows();
    std::unique_ptr<FreshState> state_;
};

QList<MainWindow*> StartUpTest::MainWindows() {
    QList<MainWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<MainWindow*>(w))
            windows.append(form);
    return windows;
}

void StartUpTest::cleanup() {
    qDeleteAll(MainWindows());
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {

bool IsSplash(QObject* object) {
    return object->objectName() == QStringLiteral("frmStartBild");
}

// Notes what the settings held at the moment the main window was first shown, and when the
// splash window was painted and closed.
class ShowWatcher : public QObject {
  public:
    std::string tengwarFontAtShow;
    bool shown = false;
    bool splashUpAtShow = false;
    bool waitCursorAtShow = false;
    bool splashPainted = false;
    bool settingsLoadedAtSplashPaint = false;
    bool splashPaintedAtClose = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<MainWindow*>(watched) && !shown) {
            shown = true;
            tengwarFontAtShow = App().settings.TengwarFont;
            waitCursorAtShow = IsWaitCursorShown();
            for (QWidget* w : QApplication::topLevelWidgets())
                splashUpAtShow |= IsSplash(w);
        }
        if (event->type() == QEvent::Paint && IsSplash(watched) && !splashPainted) {
            splashPainted = true;
            settingsLoadedAtSplashPaint = !App().settings.TengwarFont.empty();
        }
        if (event->type() == QEvent::Close && IsSplash(watched))
            splashPaintedAtClose = splashPainted;
        return false;
    }
};

bool SplashExists() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsSplash(w))
            return true;
    return false;
}

} // namespace

void StartUpTest::startUpOrder() {
    state_->writeIni("[Fonts]\nTengwarFont=Tengwar Sindarin\n");
    ShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    StartProgram();
    // The splash's first tick may come while the splash is being shown on a busy machine,
    // so the order is read off the moment the main window appears.
    QTRY_VERIFY(watcher.shown);
    QCOMPARE(watcher.tengwarFontAtShow, "Tengwar Sindarin");
    QVERIFY(watcher.splashUpAtShow);
    QVERIFY(watcher.waitCursorAtShow);
    QCOMPARE(MainWindows().size(), 1);
    QVERIFY(MainWindows().front()->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY(!SplashExists());
    qApp->removeEventFilter(&watcher);
    // The picture is on the screen while the settings load, and until the splash closes.
    QVERIFY(watcher.splashPainted);
    QVERIFY(!watcher.settingsLoadedAtSplashPaint);
    QVERIFY(watcher.splashPaintedAtClose);
}

// A window system that never lets the splash window be painted still gets the main window.
void StartUpTest::unpaintedSplashStartsAnyway() {
    struct PaintEater : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            return event->type() == QEvent::Paint && IsSplash(watched);
        }
    } eater;
    qApp->installEventFilter(&eater);
    StartProgram();
    QTRY_COMPARE_WITH_TIMEOUT(MainWindows().size(), 1, 10000);
    QTRY_VERIFY(!SplashExists());
    qApp->removeEventFilter(&eater);
}

void StartUpTest::loadedSettingsWinOverTheWindowsOwn_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("sizeBox");
    QTest::addColumn<int>("tengwarSize");
    QTest::addColumn<QString>("tengwarFamily");
    QTest::addColumn<int>("inputSize");
    QTest::newRow("no file") << QByteArray() << "12" << 12 << "Tengwar Quenya" << 8;
    QTest::newRow("size 14 in the blank-led form")
        << QByteArray("[Fonts]\nTengwarFontSz=14\n") << " 14" << 14 << "Tengwar Quenya" << 8;
    QTest::newRow("size 4: the window's own reading")
        << QByteArray("[Fonts]\nTengwarFontSz=4\n") << "4" << 4 << "Tengwar Quenya" << 8;
    QTest::newRow("size 200: the window's own reading")
        << QByteArray("[Fonts]\nTengwarFontSz=200\n") << "200" << 200 << "Tengwar Quenya" << 8;
    QTest::newRow("text size 6") << QByteArray("[Fonts]\nTextFontSz=6\n") << "12" << 12
                                 << "Tengwar Quenya" << 6;
    QTest::newRow("text size 5 is not applied")
        << QByteArray("[Fonts]\nTextFontSz=5\n") << "12" << 12 << "Tengwar Quenya" << 8;
    QTest::newRow("Sindarin") << QByteArray("[Fonts]\nTengwarFont=Tengwar Sindarin\n") << "12" << 12
                              << "Tengwar Sindarin" << 8;
    QTest::newRow("font not installed")
        << QByteArray("[Fonts]\nTengwarFont=No Such Font\n") << "12" << 12 << "Tengwar Quenya" << 8;
}

void StartUpTest::loadedSettingsWinOverTheWindowsOwn() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, sizeBox);
    QFETCH(int, tengwarSize);
    QFETCH(QString, tengwarFamily);
    QFETCH(int, inputSize);
    if (!ini.isNull())
        state_->writeIni(ini.toStdString());
    std::unique_ptr<MainWindow> window(LoadSettingsAndCreateMainWindow());
    QCOMPARE(Child<QComboBox>(window.get(), "Combo1")->currentText(), sizeBox);
    const QFont pane = Child<QWidget>(window.get(), "txtTengwar")->font();
    QCOMPARE(pane.pointSize(), tengwarSize);
    QCOMPARE(pane.family(), tengwarFamily);
    QCOMPARE(qRound(Child<QWidget>(window.get(), "txtText")->font().pointSizeF()), inputSize);
    QVERIFY(MessageBox::shown().empty());
}

void StartUpTest::tickRunsOnceWhileAMessageBoxIsUp() {
    // A directory cannot be read as the settings file: loading reports it in a message box, whose
    // own event loop goes on delivering timer events.
    App().iniPath = QDir::tempPath().toStdString();
    int boxesClosed = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QTest::qWait(50); // ticks keep coming while the box is up
            box->accept();
            ++boxesClosed;
        }
    });
    closer.start(20);
    StartProgram();
    QTRY_COMPARE(MainWindows().size(), 1);
    QTRY_VERIFY(!SplashExists());
    QTest::qWait(50);
    QCOMPARE(MainWindows().size(), 1);
    QCOMPARE(boxesClosed, 1);
    QCOMPARE(MessageBox::shown().size(), size_t(1));
    QVERIFY(MessageBox::shown().front().text.endsWith(QString::fromUtf8(" LäsInifil")));
    QCOMPARE(MessageBox::shown().front().title, QStringLiteral("Veldrask"));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void StartUpTest::splashTakesThePicturesSize() {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("small.png"));
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::darkBlue);
    QVERIFY(pixmap.save(picture));
    auto* splash = new SplashScreen([] {}, picture);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(splash->size(), QSize(200, 100));
    QCOMPARE(splash->pos(), QPoint(screen.width() / 2 - 100, screen.height() / 2 - 50));

    auto* standard = new SplashScreen([] {});
    QCOMPARE(standard->size(), QSize(400, 300));
    // Neither ticks before it has been shown and painted, however long that takes.
    QTest::qWait(50);
    standard->show();
    splash->show();
    QTRY_VERIFY(!SplashExists());
}

void StartUpTest::aboutBox() {
    App().settings.TengwarFont = "Tengwar Sindarin";
    App().settings.TextFont = "DejaVu Sans";
    AboutBox about(App().settings);
    QCOMPARE(Child<QGroupBox>(&about, "frmFont")->title(),
             QStringLiteral("Font: Tengwar Sindarin"));
    auto* title = Child<QLabel>(&about, "Label1");
    QCOMPARE(title->font().family(), QStringLiteral("Tengwar Sindarin"));
    QCOMPARE(title->font().pointSize(), 24);
    QCOMPARE(ToCp1252(title->text()), "yFm7D8a");
    auto* sample = Child<QLabel>(&about, "Label3");
    QCOMPARE(sample->font().family(), QStringLiteral("Tengwar Sindarin"));
    QCOMPARE(ToCp1252(sample->text()), "\x80");
    const QStringList lines = Child<QLabel>(&about, "Label2")->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 2),
             (QStringList{QStringLiteral("Veldrask"), QStringLiteral("version 3.0")}));
    QCOMPARE(Child<QLabel>(&about, "Label2")->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(Child<QLabel>(&about, "Label4(1)")->text(), QStringLiteral("International version"));
    auto* ok = Child<QPushButton>(&about, "cmdOK");
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->font().family(), QStringLiteral("DejaVu Sans"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(about.pos(), QPoint(screen.width() / 2 - about.width() / 2,
                                 screen.height() / 2 - about.height() / 2));
    about.show();
    QTest::keyClick(&about, Qt::Key_Return);
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void StartUpTest::aboutFromTheMenuReturnsFocus() {
    MainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bool aboutShown = false;
    QTimer::singleShot(50, [&] {
        if (auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget())) {
            aboutShown = true;
            QTest::mouseClick(Child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        }
    });
    Child<QAction>(&window, "mnuOm")->trigger();
    QVERIFY(aboutShown);
    QCOMPARE(window.focusWidget(), Child<QWidget>(&window, "txtText"));
}

void StartUpTest::centreWindow_data() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(300, 200);
    QTest::newRow("larger than the screen") << screen.size() + QSize(400, 300);
}

void StartUpTest::centreWindow() {
    QFETCH(QSize, size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.resize(size);
    CentreWindow(&window);
    QCOMPARE(window.pos(), QPoint(screen.width() / 2 - size.width() / 2,
                                  screen.height() / 2 - size.height() / 2));
}

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
