#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "support/GuiTestSupport.h"

#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

using namespace veldrask;
using namespace veldrask::test;

class PlatformTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { MessageBox::clear(); }
    void messageBoxAnsweredInAdvance();
    void twips();
    void tengwarCodesAsCharacters_data();
    void tengwarCodesAsCharacters();
    void everyByteSurvivesTheRoundTrip();
    void inputTextForTheEngine_data();
    void inputTextForTheEngine();
    void helpDocumentFound();
    void helpWindowClosesOnItsKeys_data();
    void helpWindowClosesOnItsKeys();
    void missingHelpReported();
};

void PlatformTest::messageBoxAnsweredInAdvance() {
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    const auto answer = MessageBox::show(nullptr, QStringLiteral("Replace?"), QStringLiteral("Fel"),
                                         MessageBox::Buttons::YesNo, MessageBox::Icon::Question);
    QCOMPARE(answer, MessageBox::Answer::No);
    QCOMPARE(MessageBox::shown().size(), size_t(1));
    const MessageBox::Shown& box = MessageBox::shown().front();
    QCOMPARE(box.text, QStringLiteral("Replace?"));
    QCOMPARE(box.title, QStringLiteral("Fel"));
    QCOMPARE(box.buttons, MessageBox::Buttons::YesNo);
    QCOMPARE(box.icon, MessageBox::Icon::Question);
}

void PlatformTest::twips() {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QCOMPARE(TwipsToPixelsX(1440), qRound(dpi));
    QCOMPARE(PixelsToTwipsX(qRound(dpi)), 1440);
    QCOMPARE(TwipsPerPixelX(), 1440 / dpi);
    QCOMPARE(TwipsToPixelsY(PixelsToTwipsY(37)), 37);
}

void PlatformTest::tengwarCodesAsCharacters_data() {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("1q") << QStringLiteral("1q");
    QTest::newRow("euro position") << QByteArray("\x80") << QStringLiteral("\u20AC");
    QTest::newRow("undefined codes")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("line break stays one CR") << QByteArray("a\rb") << QStringLiteral("a\rb");
    QTest::newRow("upper half") << QByteArray("\xe9\xff") << QStringLiteral("\u00E9\u00FF");
}

void PlatformTest::tengwarCodesAsCharacters() {
    QFETCH(QByteArray, codes);
    QFETCH(QString, text);
    QCOMPARE(FromCp1252(codes.toStdString()), text);
    QCOMPARE(QByteArray::fromStdString(ToCp1252(text)), codes);
}

void PlatformTest::everyByteSurvivesTheRoundTrip() {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    QCOMPARE(ToCp1252(FromCp1252(all)), all);
}

void PlatformTest::inputTextForTheEngine_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QByteArray>("engine");
    QTest::newRow("line feed becomes CR LF") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
    QTest::newRow("CR LF stays") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("outside the code page") << QStringLiteral("\u03B1b")
                                           << QByteArray("\x81"
                                                         "b");
    QTest::newRow("one unknown character per code point")
        << QString::fromUtf8("\xF0\x9F\x98\x80!") << QByteArray("\x81!");
}

void PlatformTest::inputTextForTheEngine() {
    QFETCH(QString, plain);
    QFETCH(QByteArray, engine);
    QCOMPARE(QByteArray::fromStdString(ToEngineText(plain)), engine);
}

namespace {

QTextBrowser* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("HelpWindow") && w->isVisible())
            return qobject_cast<QTextBrowser*>(w);
    return nullptr;
}

} // namespace

void PlatformTest::helpDocumentFound() {
    QVERIFY(!FindHelpDocument(QStringLiteral("VELDRASK.HLP")).isEmpty());
    QCOMPARE(FindHelpDocument(QStringLiteral("veldrask.hlp")),
             FindHelpDocument(QStringLiteral("VELDRASK.HLP")));
    ShowHelpContents(nullptr, QStringLiteral("VELDRASK.HLP"));
    QTextBrowser* window = HelpWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    const QString text = window->toPlainText();
    for (const char* topic : {"Quenya mode", "Beleriand mode", "Format marks", "Additional tengwar",
                              "Numbers", "Punctuation"})
        QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
    QVERIFY(MessageBox::shown().empty());
    window->close();
}

void PlatformTest::helpWindowClosesOnItsKeys_data() {
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

void PlatformTest::helpWindowClosesOnItsKeys() {
    QFETCH(QKeyCombination, keys);
    ShowHelpContents(nullptr, QStringLiteral("VELDRASK.HLP"));
    QPointer<QTextBrowser> window = HelpWindow();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), keys.key(),
                    keys.keyboardModifiers());
    QTRY_VERIFY(!window); // closed, and gone with it
}

void PlatformTest::missingHelpReported() {
    QVERIFY(FindHelpDocument(QStringLiteral("MISSING.HLP")).isEmpty());
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    ShowHelpContents(nullptr, QStringLiteral("MISSING.HLP"));
    QCOMPARE(MessageBox::shown().size(), size_t(1));
    QVERIFY(MessageBox::shown().front().text.contains(QStringLiteral("MISSING.HLP")));
    QCOMPARE(MessageBox::shown().front().title, QStringLiteral("Veldrask"));
}

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
