#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TengwarPane.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>

using namespace veldrask;
using namespace veldrask::test;

class EditMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(LoadFixtureFonts()); }
    void init();
    void cleanup();
    void enablingStep_data();
    void enablingStep();
    void commands_data();
    void commands();
    void copyTengwarJoinsLinesByOneCarriageReturn();
    void editsRunTheChangeHandling();
    void popUpTriggers();
    void accessKeyFromTheInputBox();

  private:
    QAction* item(const char* name) const { return Child<QAction>(window_.get(), name); }
    QMenu* menu() const { return Child<QMenu>(window_.get(), "mnuRedigera"); }
    QPlainTextEdit* input() const { return Child<QPlainTextEdit>(window_.get(), "txtText"); }
    // Opens the Edit menu as the menu bar does and closes it again, leaving the enabled states.
    void openMenu() const;

    std::unique_ptr<FreshState> state_;
    std::string tengwar_; // what the Tengwar pane is given to show
    std::unique_ptr<MainWindow> window_;
};

void EditMenuTest::init() {
    state_ = std::make_unique<FreshState>();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QGuiApplication::clipboard()->clear();
}

void EditMenuTest::cleanup() {
    window_.reset();
    state_.reset();
}

void EditMenuTest::openMenu() const {
    menu()->popup(QPoint(10, 10));
    QTRY_VERIFY(menu()->isVisible());
    menu()->hide();
}

void EditMenuTest::enablingStep_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("tengwar");
    QTest::addColumn<QString>("clipboard");
    // Cut, Copy, Paste, Copy Tengwar (and Copy Tengwar as Unicode alike), Clear
    QTest::addColumn<QList<bool>>("enabled");
    const QList<bool> none{false, false, false, false, false};
    QTest::newRow("focus on the size box") << "Combo1"
                                           << "text" << QByteArray("1q") << "clip" << none;
    QTest::newRow("focus on the button") << "cmdGenereraTengwar"
                                         << "text" << QByteArray("1q") << "clip" << none;
    QTest::newRow("everything empty") << "txtText"
                                      << "" << QByteArray() << "" << none;
    QTest::newRow("text only") << "txtText"
                               << "text" << QByteArray() << ""
                               << QList<bool>{true, true, false, false, true};
    QTest::newRow("clipboard only")
        << "txtText"
        << "" << QByteArray() << "clip" << QList<bool>{false, false, true, false, false};
    QTest::newRow("tengwar only") << "txtText"
                                  << "" << QByteArray("1q") << ""
                                  << QList<bool>{false, false, false, true, false};
    QTest::newRow("all") << "txtText"
                         << "text" << QByteArray("1q") << "clip"
                         << QList<bool>{true, true, true, true, true};
}

void EditMenuTest::enablingStep() {
    QFETCH(QString, focus);
    QFETCH(QString, text);
    QFETCH(QByteArray, tengwar);
    QFETCH(QString, clipboard);
    QFETCH(QList<bool>, enabled);
    input()->setPlainText(text);
    tengwar_ = tengwar.toStdString();
    Child<TengwarPane>(window_.get(), "txtTengwar")->setCodes(tengwar_);
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);
    window_->findChild<QWidget*>(focus)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window_->findChild<QWidget*>(focus));
    openMenu();
    const char* items[] = {"mnuKlippUt", "mnuKopiera", "mnuKlistraIn", "mnuKopieraTengwar",
                           "mnuTaBort"};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(item(items[i])->isEnabled() == enabled[i], items[i]);
    QCOMPARE(item("mnuKopieraUnicode")->isEnabled(), enabled[3]);
    QVERIFY(item("mnuKlistraIn")->isVisible());
}

void EditMenuTest::commands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("selectionStart"); // -1: no selection
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QString>("clipboardBefore");
    const QString before = QStringLiteral("clip");
    QTest::newRow("cut whole text") << "mnuKlippUt" << -1 << 0 << ""
                                    << "one two" << before;
    QTest::newRow("cut selection") << "mnuKlippUt" << 0 << 4 << "two"
                                   << "one " << before;
    QTest::newRow("copy whole text") << "mnuKopiera" << -1 << 0 << "one two"
                                     << "one two" << before;
    QTest::newRow("copy selection") << "mnuKopiera" << 4 << 3 << "one two"
                                    << "two" << before;
    QTest::newRow("clear whole text") << "mnuTaBort" << -1 << 0 << "" << before << before;
    QTest::newRow("clear selection") << "mnuTaBort" << 3 << 4 << "one" << before << before;
    QTest::newRow("paste at the caret")
        << "mnuKlistraIn" << -1 << 0 << "clipone two" << before << before;
    QTest::newRow("paste over the selection")
        << "mnuKlistraIn" << 4 << 3 << "one clip" << before << before;
    QTest::newRow("paste lines ended by CR LF") << "mnuKlistraIn" << -1 << 0 << "a\nbone two"
                                                << "a\r\nb"
                                                << "a\r\nb";
    QTest::newRow("paste lines ended by CR") << "mnuKlistraIn" << -1 << 0 << "a\nb\ncone two"
                                             << "a\rb\rc"
                                             << "a\rb\rc";
}

void EditMenuTest::commands() {
    QFETCH(QString, command);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    QFETCH(QString, clipboardBefore);
    input()->setPlainText(QStringLiteral("one two"));
    QGuiApplication::clipboard()->setText(clipboardBefore);
    QTextCursor cursor = input()->textCursor();
    cursor.setPosition(0);
    if (selectionStart >= 0) {
        cursor.setPosition(selectionStart);
        cursor.setPosition(selectionStart + selectionLength, QTextCursor::KeepAnchor);
    }
    input()->setTextCursor(cursor);
    input()->setFocus();
    openMenu();
    QVERIFY(item(command.toUtf8())->isEnabled());
    item(command.toUtf8())->trigger();
    QCOMPARE(input()->toPlainText(), textAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(QApplication::focusWidget(), input());
}

void EditMenuTest::copyTengwarJoinsLinesByOneCarriageReturn() {
    input()->setPlainText(QStringLiteral("ta\nna"));
    window_->GenerateTengwar();
    const std::string codes = window_->tengwarText();
    QVERIFY(codes.find('\r') != std::string::npos);
    QVERIFY(codes.find('\n') == std::string::npos);
    input()->setFocus();
    openMenu();
    item("mnuKopieraTengwar")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().toLatin1().toStdString(), codes);
}

void EditMenuTest::editsRunTheChangeHandling() {
    App().settings.Automatisk = 1;
    input()->setPlainText(QStringLiteral("one two"));
    QCOMPARE(App().engine.SourceText, "one two");
    input()->setFocus();
    openMenu();
    item("mnuTaBort")->trigger();
    QCOMPARE(App().engine.SourceText, "");
    QVERIFY(Child<QAction>(window_.get(), "mnuSkrivUt")->isEnabled());
}

void EditMenuTest::popUpTriggers() {
    input()->setFocus();
    QTest::keyClick(input(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!menu()->isVisible());
    QTest::keyClick(input(), Qt::Key_F12, Qt::ControlModifier);
    QTRY_VERIFY(menu()->isVisible());
    QCOMPARE(menu()->pos(), input()->mapToGlobal(QPoint(0, 0)));
    menu()->hide();

    auto* pane = Child<QWidget>(window_.get(), "txtTengwar");
    emit pane->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(menu()->isVisible());
    QCOMPARE(menu()->pos(), pane->mapToGlobal(QPoint(5, 5)));
    menu()->hide();
}

void EditMenuTest::accessKeyFromTheInputBox() {
    input()->setPlainText(QStringLiteral("text"));
    input()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), input());
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(menu()->isVisible());
    QVERIFY(item("mnuKlippUt")->isEnabled());
    menu()->hide();

    // Alt alone puts the menu bar in keyboard mode, and it takes the focus meanwhile.
    input()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), input());
    QTest::keyPress(window_.get(), Qt::Key_Alt);
    QTest::keyRelease(window_.get(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->menuBar()));
    QTest::keyClick(window_->menuBar(), Qt::Key_Right);
    QTest::keyClick(window_->menuBar(), Qt::Key_Down);
    QTRY_VERIFY(menu()->isVisible());
    QVERIFY(item("mnuKlippUt")->isEnabled());
    menu()->hide();
}

QTEST_MAIN(EditMenuTest)
#include "EditMenuTest.moc"
