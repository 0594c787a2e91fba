// Transcribing while typing: after random edits of the input pane (typed keys, pastes, cuts,
// undo) the Tengwar pane holds the codes of the whole text and wraps them as a fresh pane does.
#include "engine/Engine.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TengwarPane.h"
#include "platform/Text.h"
#include "support/GuiTestSupport.h"
#include "tests/engine/RandomTexts.h"

#include <QPlainTextEdit>
#include <QtTest>
#include <array>
#include <random>

using namespace veldrask;
using namespace veldrask::test;

class TypingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(LoadFixtureFonts()); }
    void init() { state_ = std::make_unique<FreshState>(); }

    void editsGiveTheCodesOfTheWholeText_data();
    void editsGiveTheCodesOfTheWholeText();
    void paneWrapsAsAFreshPane();

  private:
    std::unique_ptr<FreshState> state_;
};

namespace {

// The displayed lines of `pane`, and of a fresh pane of its size and font given its codes.
QStringList DisplayedLines(const TengwarPane& pane) {
    QStringList lines;
    for (int line = 0; line < pane.displayedLineCount(); ++line)
        lines << QString::fromStdString(pane.displayedLine(line)).toHtmlEscaped();
    return lines;
}

QStringList FreshlyWrapped(const TengwarPane& pane) {
    TengwarPane fresh;
    fresh.setFont(pane.font());
    fresh.setContentsMargins(pane.contentsMargins());
    fresh.resize(pane.size());
    fresh.setCodes(pane.codes());
    return DisplayedLines(fresh);
}

// One random edit of the input pane, as a user could make it.
void EditAtRandom(QPlainTextEdit* input, RandomTexts& random) {
    QTextCursor cursor(input->document());
    const int characters = input->document()->characterCount() - 1;
    const int at = static_cast<int>(random.Random()() % static_cast<unsigned>(characters + 1));
    cursor.setPosition(at);
    const int reach = static_cast<int>(random.Random()() % 12);
    cursor.setPosition(std::min(characters, at + reach), QTextCursor::KeepAnchor);
    input->setTextCursor(cursor);
    switch (random.Random()() % 7) {
    case 0:
        QTest::keyClick(input, Qt::Key_Backspace);
        break;
    case 1:
        QTest::keyClick(input, Qt::Key_Delete);
        break;
    case 2:
        QTest::keyClick(input, Qt::Key_Return);
        break;
    case 3:
        input->undo();
        break;
    case 4: // a character the engine cannot follow one by one, now and then
        input->insertPlainText(random.Chance(4) ? QStringLiteral("\U0001F600")
                                                : QStringLiteral("x"));
        break;
    default:
        input->insertPlainText(FromEngineText(random.Text(random.Random()() % 6, true)));
    }
}

} // namespace

void TypingTest::editsGiveTheCodesOfTheWholeText_data() {
    QTest::addColumn<bool>("automatic");
    QTest::newRow("automatic generation") << true;
    QTest::newRow("Generate pressed now and then") << false;
}

void TypingTest::editsGiveTheCodesOfTheWholeText() {
    QFETCH(bool, automatic);
    state_->writeIni(automatic ? "[Generering]\nAutomatisk=1\n" : "");
    RandomTexts random(automatic ? 7 : 8, RandomTexts::Form::Cp1252);
    for (int round = 0; round < 12; ++round) {
        MainWindow window;
        window.resize(500, 400);
        window.show();
        Settings settings = random.AnySettings();
        settings.Automatisk = automatic ? 1 : 0;
        App().settings = settings;
        auto* input = Child<QPlainTextEdit>(&window, "txtText");
        window.setInputText(random.Text(random.Random()() % 60, true));
        for (int edit = 0; edit < 40; ++edit) {
            EditAtRandom(input, random);
            if (!automatic && random.Chance(3))
                window.pressGenerateButton();
            if (!automatic && edit + 1 < 40)
                continue;
            window.pressGenerateButton();
            const std::string text = window.inputText();
            QCOMPARE(App().engine.SourceText, text);
            QCOMPARE(window.tengwarText(), Transcribe(text, settings));
        }
    }
}

// Changed codes wrap again only where they changed, into the lines a whole wrap gives: words
// longer than the pane, runs of blanks where a line wraps, empty lines.
void TypingTest::paneWrapsAsAFreshPane() {
    TengwarPane pane;
    pane.resize(200, 100);
    std::mt19937 random(5);
    static constexpr std::array<std::string_view, 8> Pieces = {
        "a", "aaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", " ", "   ", "\r", "\r\r", "\n"};
    const auto someCodes = [&](unsigned pieces) {
        std::string codes;
        for (; pieces > 0; --pieces)
            codes += Pieces[random() % Pieces.size()];
        return codes;
    };
    pane.setCodes(someCodes(400));
    for (int change = 0; change < 400; ++change) {
        std::string codes = pane.codes();
        const std::size_t begin = random() % (codes.size() + 1);
        const std::size_t removed = random() % std::min<std::size_t>(20, codes.size() - begin + 1);
        const std::string inserted = someCodes(random() % 4);
        codes.replace(begin, removed, inserted);
        pane.replaceCodes(codes, begin, removed, inserted.size());
        QCOMPARE(pane.codes(), codes);
        QCOMPARE(DisplayedLines(pane), FreshlyWrapped(pane));
    }
}

QTEST_MAIN(TypingTest)
#include "TypingTest.moc"
