#include "mainwindow/MainWindow.h"

#include "mainwindow/AppState.h"
#include "mainwindow/TengwarPane.h"
#include "platform/Twips.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace veldrask;
using namespace veldrask::test;

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(LoadFixtureFonts()); }
    void init() { state_ = std::make_unique<FreshState>(); }

    void captionsAndMenus_data();
    void captionsAndMenus();
    void tabOrderAndStartState();
    void loadHandling_data();
    void loadHandling();
    void placementRead_data();
    void placementRead();
    void placementWrittenOnClosing();
    void maximisedClosingKeepsPlacement();
    void startedMaximisedRestoresOuterSize();
    void sizeBox_data();
    void sizeBox();
    void changeHandling_data();
    void changeHandling();
    void fontsChangeNoText();
    void hiddenButtonStillGenerates();
    void inputTextAtTheBoundary();
    void scrollingAndClamping();
    void wrappedLinesCanBeScrolledTo();
    void keyboardScrollsTheTengwarPane();
    void countLines_data();
    void countLines();
    void layoutFillsTheClientArea();
    void paneBorderShowsAllRound();
    void tooSmallWindowKeepsThePane();

  private:
    std::unique_ptr<FreshState> state_;
};

void MainWindowTest::captionsAndMenus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<const char*, const char*> rows[] = {
        {"Label1", "Write your te&xt here:"},
        {"Label2", "Tengwar:"},
        {"Label3", "Fontsize:"},
        {"cmdInställningar", "&Settings..."},
        {"cmdGenereraTengwar", "&Generate Tengwar"},
        {"mnuArkiv", "&File"},
        {"mnuLaddaText", "&Load text..."},
        {"mnuSparaTengwar", "Sa&ve tengwar..."},
        {"mnuSparaUnicode", "Save tengwar as &Unicode..."},
        {"mnuSkrivUt", "&Print..."},
        {"mnuAvsluta", "E&xit"},
        {"mnuRedigera", "&Edit"},
        {"mnuKlippUt", "Cu&t"},
        {"mnuKopiera", "&Copy"},
        {"mnuKlistraIn", "&Paste"},
        {"mnuKopieraTengwar", "Copy &Tengwar"},
        {"mnuKopieraUnicode", "Copy Tengwar as &Unicode"},
        {"mnuTaBort", "Cl&ear"},
        {"mnuInställningar", "&Options"},
        {"mnuInstMiljö", "&Environment..."},
        {"mnuInstTengwar", "&Tengwar..."},
        {"mnuHjälp", "&Help"},
        {"mnuHjälpInnehåll", "&Contents"},
        {"mnuOm", "&About..."},
    };
    for (auto [name, caption] : rows)
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption);
}

void MainWindowTest::captionsAndMenus() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    MainWindow window;
    QObject* control = window.findChild<QObject*>(name);
    QVERIFY(control);
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(control))
        text = button->text();
    else if (auto* menu = qobject_cast<QMenu*>(control))
        text = menu->title();
    else if (auto* action = qobject_cast<QAction*>(control))
        text = action->text();
    QCOMPARE(text, caption);
    if (auto* action = qobject_cast<QAction*>(control))
        QVERIFY(action->shortcut().isEmpty());
}

void MainWindowTest::tabOrderAndStartState() {
    MainWindow window;
    auto* txtText = Child<QWidget>(&window, "txtText");
    QWidget* expected[] = {txtText, Child<QWidget>(&window, "Combo1"),
                           Child<QWidget>(&window, "cmdInställningar"),
                           Child<QWidget>(&window, "cmdGenereraTengwar")};
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    txtText->setFocus();
    for (QWidget* next : {expected[1], expected[2], expected[3]}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QVERIFY(!Child<QAction>(&window, "mnuSkrivUt")->isEnabled());
    QCOMPARE(Child<QLabel>(&window, "Label1")->buddy(), txtText);
    QCOMPARE(Child<QComboBox>(&window, "Combo1")->count(), 36);
    QCOMPARE(Child<QComboBox>(&window, "Combo1")->itemText(0), QStringLiteral(" 10"));
    QCOMPARE(Child<QComboBox>(&window, "Combo1")->itemText(35), QStringLiteral(" 80"));
}

void MainWindowTest::loadHandling_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("sizeBox");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("buttonVisible");
    QTest::newRow("no file") << QByteArray() << "12" << 12 << false << true;
    QTest::newRow("size as read") << QByteArray("[Fonts]\nTengwarFontSz= 14\n") << "14" << 14
                                  << false << true;
    QTest::newRow("no upper limit")
        << QByteArray("[Fonts]\nTengwarFontSz=200\n") << "200" << 200 << false << true;
    QTest::newRow("no number") << QByteArray("[Fonts]\nTengwarFontSz=big\n") << "12" << 12 << false
                               << true;
    QTest::newRow("zero") << QByteArray("[Fonts]\nTengwarFontSz=0\n") << "12" << 12 << false
                          << true;
    QTest::newRow("negative") << QByteArray("[Fonts]\nTengwarFontSz=-3\n") << "12" << 12 << false
                              << true;
    QTest::newRow("automatic") << QByteArray("[Generering]\nAutomatisk=1\n") << "12" << 12 << true
                               << false;
    QTest::newRow("manual") << QByteArray("[Generering]\nAutomatisk=0\n") << "12" << 12 << false
                            << true;
    QTest::newRow("other value") << QByteArray("[Generering]\nAutomatisk=yes\n") << "12" << 12
                                 << false << true;
}

void MainWindowTest::loadHandling() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, sizeBox);
    QFETCH(int, pointSize);
    QFETCH(bool, automatic);
    QFETCH(bool, buttonVisible);
    if (!ini.isNull())
        state_->writeIni(ini.toStdString());
    MainWindow window;
    QCOMPARE(Child<QComboBox>(&window, "Combo1")->currentText(), sizeBox);
    QCOMPARE(Child<QWidget>(&window, "txtTengwar")->font().pointSize(), pointSize);
    QCOMPARE(App().settings.TengwarFontSz, pointSize);
    QCOMPARE(App().settings.Automatisk != 0, automatic);
    QCOMPARE(!Child<QWidget>(&window, "cmdGenereraTengwar")->isHidden(), buttonVisible);
}

void MainWindowTest::placementRead_data() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("maximised");
    const int designLeft = TwipsToPixelsX(1635), designTop = TwipsToPixelsY(1380);
    QTest::newRow("no file") << QByteArray()
                             << QRect(designLeft, designTop, screen.width() / 2,
                                      TwipsToPixelsY(6000))
                             << false;
    QTest::newRow("width 1000 is too small")
        << QByteArray("[Position]\nX=0\nY=1500\nWidth=1000\nHeight=7500\n")
        << QRect(0, 100, screen.width() / 2, 500) << false;
    QTest::newRow("width 1001 is used")
        << QByteArray("[Position]\nX=3000\nY=0\nWidth=1005\nHeight=999\n")
        << QRect(200, 0, 67, TwipsToPixelsY(6000)) << false;
    QTest::newRow("maximised") << QByteArray("[Position]\nStatus=2\n") << QRect() << true;
    // Placements no screen can hold come back into view, no larger than the screen's free area.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("absurd size")
        << QByteArray("[Position]\nX=1500\nY=750\nWidth=999999999\nHeight=999999999\n") << free
        << false;
    QTest::newRow("far off at the ends of the numbers")
        << QByteArray("[Position]\nX=2147483647\nY=-2147483648\nWidth=6000\nHeight=7500\n")
        << QRect(free.right() + 1 - TwipsToPixelsX(6000), free.top(), TwipsToPixelsX(6000),
                 TwipsToPixelsY(7500))
        << false;
}

void MainWindowTest::placementRead() {
    QFETCH(QByteArray, ini);
    QFETCH(QRect, frame);
    QFETCH(bool, maximised);
    if (!ini.isNull())
        state_->writeIni(ini.toStdString());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.isMaximized(), maximised);
    if (!maximised)
        QCOMPARE(window.frameGeometry(), frame);
}

void MainWindowTest::placementWrittenOnClosing() {
    state_->writeIni("[Position]\nX=1500\nY=750\nWidth=6000\nHeight=7500\n");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* combo = Child<QComboBox>(&window, "Combo1");
    combo->setCurrentIndex(2); // " 14", as chosen from the list
    window.move(TwipsToPixelsX(3000), TwipsToPixelsY(1500));
    window.close();
    const std::string ini = state_->readIni();
    for (const char* line :
         {"TengwarFontSz= 14", "Status=0", "X=3000", "Y=1500", "Width=6000", "Height=7500"})
        QVERIFY2(ini.find(line) != std::string::npos, (line + ("\nin:\n" + ini)).c_str());
}

void MainWindowTest::maximisedClosingKeepsPlacement() {
    state_->writeIni("[Position]\nX=1500\nY=750\nWidth=6000\nHeight=7500\n");
    {
        MainWindow window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
    }
    const std::string ini = state_->readIni();
    for (const char* line : {"Status=2", "X=1500", "Y=750", "Width=6000", "Height=7500"})
        QVERIFY2(ini.find(line) != std::string::npos, (line + ("\nin:\n" + ini)).c_str());

    MainWindow again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(again.isMaximized());
    QCOMPARE(again.normalGeometry().width(), TwipsToPixelsX(6000));
}

// The stored size is the outer one, frame included, also when the window starts maximised and
// is restored later.
void MainWindowTest::startedMaximisedRestoresOuterSize() {
    state_->writeIni("[Position]\nStatus=2\nX=1500\nY=750\nWidth=6000\nHeight=7500\n");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
    window.showNormal();
    QTRY_COMPARE(window.frameGeometry(), QRect(TwipsToPixelsX(1500), TwipsToPixelsY(750),
                                               TwipsToPixelsX(6000), TwipsToPixelsY(7500)));
}

void MainWindowTest::sizeBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("36, not in the list") << "36" << 36;
    QTest::newRow("list entry") << " 14" << 14;
    QTest::newRow("99") << "99" << 99;
    QTest::newRow("0") << "0" << 12;
    QTest::newRow("-5") << "-5" << 12;
    QTest::newRow("100") << "100" << 12;
    QTest::newRow("150") << "150" << 12;
    QTest::newRow("no number") << "abc" << 12;
}

void MainWindowTest::sizeBox() {
    QFETCH(QString, typed);
    QFETCH(int, pointSize);
    MainWindow window;
    auto* combo = Child<QComboBox>(&window, "Combo1");
    combo->setEditText(typed);
    QCOMPARE(Child<QWidget>(&window, "txtTengwar")->font().pointSize(), pointSize);
    QCOMPARE(App().settings.TengwarFontSz, pointSize);
    QCOMPARE(combo->currentText(), typed);
}

void MainWindowTest::changeHandling_data() {
    QTest::addColumn<QByteArray>("automatisk");
    QTest::addColumn<bool>("generatesWhileTyping");
    QTest::newRow("automatic") << QByteArray("1") << true;
    QTest::newRow("by the button") << QByteArray("0") << false;
}

void MainWindowTest::changeHandling() {
    QFETCH(QByteArray, automatisk);
    QFETCH(bool, generatesWhileTyping);
    state_->writeIni("[Generering]\nAutomatisk=" + automatisk.toStdString() + "\n");
    MainWindow window;
    auto* button = Child<QPushButton>(&window, "cmdGenereraTengwar");
    QCOMPARE(button->isHidden(), generatesWhileTyping);
    QTest::keyClicks(Child<QWidget>(&window, "txtText"), "ab");
    QVERIFY(Child<QAction>(&window, "mnuSkrivUt")->isEnabled());
    QCOMPARE(App().engine.SourceText, generatesWhileTyping ? "ab" : "");
    if (!generatesWhileTyping) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(App().engine.SourceText, "ab");
    }
}

void MainWindowTest::fontsChangeNoText() {
    state_->writeIni("[Generering]\nAutomatisk=1\n");
    MainWindow window;
    window.setInputText("ab");
    App().engine.SourceText.clear();
    App().settings.TextFont = "DejaVu Serif";
    window.ApplyWindowFonts();
    QCOMPARE(Child<QWidget>(&window, "txtText")->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(Child<QWidget>(&window, "Combo1")->font().bold(), false);
    QCOMPARE(Child<QWidget>(&window, "cmdGenereraTengwar")->font().bold(), true);
    QCOMPARE(App().engine.SourceText, ""); // no change of the text, no transcription
}

void MainWindowTest::hiddenButtonStillGenerates() {
    MainWindow window;
    window.setGenerateButtonVisible(false);
    window.setInputText("text");
    window.pressGenerateButton();
    QCOMPARE(App().engine.SourceText, "text");
}

void MainWindowTest::inputTextAtTheBoundary() {
    MainWindow window;
    QSignalSpy changes(Child<QPlainTextEdit>(&window, "txtText"), &QPlainTextEdit::textChanged);
    window.setInputText("one\r\ntwo\rthree\n\xe9");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(window.inputText(), "one\r\ntwo\r\nthree\r\n\xe9");
    window.appendInputText("four\r\n");
    QCOMPARE(changes.count(), 2);
    QCOMPARE(window.inputText(), "one\r\ntwo\r\nthree\r\n\xe9"
                                 "four\r\n");
    Child<QPlainTextEdit>(&window, "txtText")
        ->setPlainText(QString::fromUtf8("\xe2\x82\xac\xce\xb1"));
    QCOMPARE(window.inputText(), "\x80\x81"); // the euro sign is in the code page, alpha is not
}

namespace {

std::string Lines(int count) {
    std::string codes;
    for (int i = 0; i < count; ++i)
        codes += (i ? "\r" : "") + std::string(1, static_cast<char>('a' + i));
    return codes;
}

} // namespace

void MainWindowTest::scrollingAndClamping() {
    const std::string ten = Lines(10), three = Lines(3), one = Lines(1);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pane = Child<TengwarPane>(&window, "txtTengwar");
    auto* bar = Child<QScrollBar>(&window, "VScroll1");
    pane->setCodes(ten);
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->maximum(), 9);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 1);
    bar->setValue(5);
    QCOMPARE(pane->firstLine(), 5);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(pane->firstLine(), 6);
    bar->setValue(5);

    pane->setCodes(three);
    QCOMPARE(bar->maximum(), 2);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(pane->firstLine(), 2);
    QCOMPARE(pane->displayedLine(pane->firstLine()), "c");

    QWheelEvent wheel(QPointF(5, 5), pane->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    QVERIFY(pane->firstLine() > 2 || bar->maximum() == 2);
    bar->setValue(2);

    pane->setCodes(one);
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 0); // no thumb left from the longer text
    QCOMPARE(pane->firstLine(), 0);
}

void MainWindowTest::keyboardScrollsTheTengwarPane() {
    const std::string ten = Lines(10), one = Lines(1);
    MainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* pane = Child<TengwarPane>(&window, "txtTengwar");
    auto* bar = Child<QScrollBar>(&window, "VScroll1");
    auto* button = Child<QWidget>(&window, "cmdGenereraTengwar");
    pane->setCodes(ten);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar);
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(pane->firstLine(), 1);
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(pane->firstLine(), 9);

    // A text of one line has nothing to scroll: the bar is no tab stop then.
    pane->setCodes(one);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&window, "txtText"));
}

void MainWindowTest::wrappedLinesCanBeScrolledTo() {
    std::string codes;
    for (int i = 0; i < 200; ++i)
        codes += "abc ";
    codes += "\rend";
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pane = Child<TengwarPane>(&window, "txtTengwar");
    pane->setCodes(codes);
    QVERIFY(pane->displayedLineCount() > 2);
    auto* bar = Child<QScrollBar>(&window, "VScroll1");
    QCOMPARE(bar->maximum(), pane->displayedLineCount() - 1);
    bar->setValue(bar->maximum());
    QCOMPARE(pane->displayedLine(pane->firstLine()), "end");
    for (int line = 0; line + 1 < pane->displayedLineCount(); ++line) {
        std::string text = pane->displayedLine(line);
        while (!text.empty() && text.back() == ' ')
            text.pop_back(); // only the line the carriage return ends keeps its blank
        QVERIFY2(!text.empty() && text.front() == 'a' && text.back() == 'c', text.c_str());
    }
}

void MainWindowTest::countLines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << QByteArray("") << 1;
    QTest::newRow("two lines") << QByteArray("a\rb") << 2;
    QTest::newRow("empty last line") << QByteArray("a\r") << 2;
    QTest::newRow("line feed not counted") << QByteArray("a\nb") << 1;
}

void MainWindowTest::countLines() {
    QFETCH(QByteArray, text);
    QFETCH(int, lines);
    QCOMPARE(CountLines(text.toStdString()), lines);
}

void MainWindowTest::layoutFillsTheClientArea() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(700, 500);
    auto* container = Child<QWidget>(&window, "picTengwarContainer");
    auto* buttons = Child<QWidget>(&window, "Picture1");
    auto* input = Child<QWidget>(&window, "txtText");
    auto* separator = Child<QWidget>(&window, "picDragLine");
    QCOMPARE(container->geometry().bottom() + 1, buttons->y());
    QCOMPARE(buttons->geometry().bottom() + 1, window.centralWidget()->height());
    QCOMPARE(container->width(), window.centralWidget()->width());
    QCOMPARE(input->geometry().bottom() + 1, separator->y());
    auto* combo = Child<QWidget>(&window, "Combo1");
    QCOMPARE(combo->geometry().right() + 1, window.centralWidget()->width());
    QCOMPARE(Child<QWidget>(&window, "Label3")->geometry().right() + 1, combo->x());
}

// The container's border shows on all four sides: the pane and its bar lie inside it, and the
// size box, 288 twips high, ends above it.
void MainWindowTest::paneBorderShowsAllRound() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* container = Child<QFrame>(&window, "picTengwarContainer");
    const QRect inside = container->contentsRect();
    QVERIFY(inside.top() > 0 && inside.left() > 0);
    for (const char* name : {"txtTengwar", "VScroll1"}) {
        auto* control = Child<QWidget>(&window, name);
        const QRect visible = control->visibleRegion().boundingRect();
        QVERIFY2(!visible.isEmpty(), name);
        QVERIFY2(inside.contains(visible.translated(control->mapTo(container, QPoint(0, 0)))),
                 name);
    }
    auto* sizeBox = Child<QWidget>(&window, "Combo1");
    QCOMPARE(sizeBox->height(), TwipsToPixelsY(288));
    QVERIFY(sizeBox->geometry().bottom() < container->y());
}

void MainWindowTest::tooSmallWindowKeepsThePane() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(600, 500);
    auto* container = Child<QWidget>(&window, "picTengwarContainer");
    auto* input = Child<QWidget>(&window, "txtText");
    const QRect pane = container->geometry();
    const int inputHeight = input->height();
    window.resize(400, 120);
    QCOMPARE(input->width(), 400);
    QCOMPARE(input->height(), inputHeight);
    QCOMPARE(container->geometry(), pane);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
