// The input pane's text and its transcription: after random edits (typed keys, pastes, cuts,
// undo) the Tengwar pane holds the codes of the whole text and wraps them as a fresh pane does;
// a loaded text arrives whole or, cancelled, not at all.
#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "mainwindow/AppState.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TengwarPane.h"
#include "platform/Text.h"
#include "support/GuiTestSupport.h"
#include "tests/engine/RandomTexts.h"

#include <QPlainTextEdit>
#include <QClipboard>
#include <QProgressDialog>
#include <QTextBlock>
#include <QtTest>
#include <algorithm>
#include <array>
#include <random>

using namespace veldrask;
using namespace veldrask::test;

class InputPaneTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(LoadFixtureFonts()); }
    void init() { state_ = std::make_unique<FreshState>(); }

    void editsGiveTheCodesOfTheWholeText_data();
    void editsGiveTheCodesOfTheWholeText();
    void paneWrapsAsAFreshPane();
    void loadedTextIsTranscribed_data();
    void loadedTextIsTranscribed();
    void cancelledLoadKeepsTheText();
    void undoBringsCutsBackAsSpaces_data();
    void undoBringsCutsBackAsSpaces();
    void selectionAcrossACutTravelsWithItsSpace();
    void newParagraphEndsInALineBreakOnceTheCutBeforeIsGone_data();
    void newParagraphEndsInALineBreakOnceTheCutBeforeIsGone();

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
    int at = static_cast<int>(random.Random()() % static_cast<unsigned>(characters + 1));
    if (random.Chance(2)) { // near the end of a paragraph, where a long text's are cut
        const QTextBlock block = input->document()->findBlock(at);
        at = std::clamp(block.position() + block.length() - 3 +
                            static_cast<int>(random.Random()() % 5),
                        0, characters);
    }
    cursor.setPosition(at);
    const int reach = static_cast<int>(random.Random()() % 12);
    cursor.setPosition(std::min(characters, at + reach), QTextCursor::KeepAnchor);
    input->setTextCursor(cursor);
    switch (random.Random()() % 8) {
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
    case 7: // a line separator within the paragraph
        QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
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

void InputPaneTest::editsGiveTheCodesOfTheWholeText_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("pieces"); // of the text typed into
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("automatic generation") << true << 12 << 60 << false;
    QTest::newRow("Generate pressed now and then") << false << 12 << 60 << false;
    // A long text keeps many lines in one paragraph, and cuts a long line into paragraphs.
    QTest::newRow("long text") << true << 1 << 600000 << false;
    QTest::newRow("long line") << true << 1 << 600000 << true;
}

void InputPaneTest::editsGiveTheCodesOfTheWholeText() {
    QFETCH(bool, automatic);
    QFETCH(int, rounds);
    QFETCH(int, pieces);
    QFETCH(bool, oneLine);
    state_->writeIni(automatic ? "[Generering]\nAutomatisk=1\n" : "");
    RandomTexts random(automatic ? 7 : 8, RandomTexts::Form::Cp1252);
    for (int round = 0; round < rounds; ++round) {
        MainWindow window;
        window.resize(500, 400);
        window.show();
        Settings settings = random.AnySettings();
        settings.Automatisk = automatic ? 1 : 0;
        App().settings = settings;
        auto* input = Child<QPlainTextEdit>(&window, "txtText");
        std::string text =
            random.Text(pieces / 2 + random.Random()() % static_cast<unsigned>(pieces), true);
        if (oneLine)
            std::replace_if(
                text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        window.setInputText(text);
        const bool inParagraphs = text.size() >= std::size_t{1} << 20;
        const QString raw = input->document()->toRawText();
        QCOMPARE(raw.contains(oneLine ? QChar::ParagraphSeparator : QChar::LineSeparator),
                 inParagraphs);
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
void InputPaneTest::paneWrapsAsAFreshPane() {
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
    std::string codes = someCodes(400);
    pane.setCodes(codes);
    for (int change = 0; change < 400; ++change) {
        const std::size_t begin = random() % (codes.size() + 1);
        const std::size_t removed = random() % std::min<std::size_t>(20, codes.size() - begin + 1);
        const std::string inserted = someCodes(random() % 4);
        codes.replace(begin, removed, inserted);
        pane.replaceCodes(begin, removed, inserted.size());
        QCOMPARE(DisplayedLines(pane), FreshlyWrapped(pane));
    }
}

namespace {

// A text long enough to be loaded in several steps, in paragraphs of many lines.
std::string LongText() {
    RandomTexts random(3, RandomTexts::Form::Cp1252);
    std::string text;
    while (text.size() < (std::size_t{3} << 20))
        text += random.Text(1000, false);
    return CrLfLineEnds(text);
}

} // namespace

void InputPaneTest::loadedTextIsTranscribed_data() {
    QTest::addColumn<bool>("automatic");
    QTest::newRow("automatic generation") << true;
    QTest::newRow("Generate pressed") << false;
}

void InputPaneTest::loadedTextIsTranscribed() {
    QFETCH(bool, automatic);
    state_->writeIni(automatic ? "[Generering]\nAutomatisk=1\n" : "");
    MainWindow window;
    window.show();
    const std::string text = LongText();
    QSignalSpy changes(Child<QPlainTextEdit>(&window, "txtText"), &QPlainTextEdit::textChanged);
    QVERIFY(window.loadInputText(text));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(window.inputText(), text);
    QCOMPARE(App().engine.SourceText, automatic ? text : "");
    if (!automatic)
        window.pressGenerateButton();
    QCOMPARE(window.tengwarText(), Transcribe(text, App().settings));

    // The loaded text is followed edit by edit from here on.
    auto* input = Child<QPlainTextEdit>(&window, "txtText");
    input->moveCursor(QTextCursor::End);
    QTest::keyClicks(input, "of the");
    QTest::keyClick(input, Qt::Key_Return);
    window.pressGenerateButton();
    QCOMPARE(window.tengwarText(), Transcribe(window.inputText(), App().settings));
}

void InputPaneTest::cancelledLoadKeepsTheText() {
    state_->writeIni("[Generering]\nAutomatisk=1\n");
    MainWindow window;
    window.show();
    window.setInputText("elen sila");
    const std::string codes = window.tengwarText();
    QTimer::singleShot(0, &window,
                       [&window] { Child<QProgressDialog>(&window, "loadProgress")->cancel(); });
    QVERIFY(!window.loadInputText(LongText()));
    QCOMPARE(window.inputText(), "elen sila");
    QCOMPARE(window.tengwarText(), codes);
    QCOMPARE(App().engine.SourceText, "elen sila");
}

namespace {

// One line of words, long enough to be cut at spaces into several paragraphs.
std::string LongLine() {
    std::string line;
    while (line.size() < (std::size_t{1} << 20))
        line += "elen sila lumenn omentielvo ";
    return line;
}

// Shows `window` with LongLine() in its input box, which it gives.
QPlainTextEdit* ShowLongLine(MainWindow& window) {
    window.show();
    window.setInputText(LongLine());
    return Child<QPlainTextEdit>(&window, "txtText");
}

// Drops `data` into the box at `at`, a point of its viewport; whether the box took it.
bool Drop(QPlainTextEdit* input, const QMimeData* data, QPoint at) {
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input->viewport(), &drop);
    return drop.isAccepted();
}

// Selects from shortly before the cut that ends the first paragraph to shortly after the start
// of paragraph `paragraph`; in one line of plain letters a position is a byte of the text.
void SelectAcrossCuts(QPlainTextEdit* input, int paragraph) {
    const QTextBlock first = input->document()->firstBlock();
    QTextCursor cursor(input->document());
    cursor.setPosition(first.position() + first.length() - 4);
    cursor.setPosition(input->document()->findBlockByNumber(paragraph).position() + 3,
                       QTextCursor::KeepAnchor);
    input->setTextCursor(cursor);
}

} // namespace

void InputPaneTest::undoBringsCutsBackAsSpaces_data() {
    QTest::addColumn<int>("cuts"); // that the edit takes away
    QTest::addColumn<bool>("typedOver");
    QTest::newRow("one cut deleted") << 1 << false;
    QTest::newRow("two cuts typed over") << 2 << true;
}

// Undo and redo give back the text as it was, spaces where the long line was cut, and the
// codes of that text.
void InputPaneTest::undoBringsCutsBackAsSpaces() {
    QFETCH(int, cuts);
    QFETCH(bool, typedOver);
    state_->writeIni("[Generering]\nAutomatisk=1\n");
    MainWindow window;
    auto* input = ShowLongLine(window);
    const std::string text = LongLine();
    SelectAcrossCuts(input, cuts);
    if (typedOver)
        QTest::keyClicks(input, "x");
    else
        QTest::keyClick(input, Qt::Key_Delete);
    const std::string edited = window.inputText();
    QVERIFY(edited.size() < text.size());
    for (const auto& [redo, expected] : {std::pair{false, text}, {true, edited}, {false, text}}) {
        redo ? input->redo() : input->undo();
        QCOMPARE(window.inputText(), expected);
        QCOMPARE(App().engine.SourceText, expected);
        QCOMPARE(window.tengwarText(), Transcribe(expected, App().settings));
    }
}

// A selection across a cut leaves the box, to the clipboard or in a drag, with the space the cut
// stands for, and comes back in as it left.
void InputPaneTest::selectionAcrossACutTravelsWithItsSpace() {
    state_->writeIni("[Generering]\nAutomatisk=1\n");
    MainWindow window;
    auto* input = ShowLongLine(window);
    std::string text = LongLine();
    SelectAcrossCuts(input, 1);
    const auto from = std::size_t(input->textCursor().selectionStart());
    const std::string selected =
        text.substr(from, std::size_t(input->textCursor().selectedText().size()));
    input->copy(); // the data a drag carries
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), selected);

    input->moveCursor(QTextCursor::Start);
    QVERIFY(Drop(input, QGuiApplication::clipboard()->mimeData(), QPoint(2, 2)));
    const auto end = std::size_t(input->textCursor().position());
    text.insert(end - selected.size(), selected);
    QCOMPARE(window.inputText(), text);
    QCOMPARE(window.tengwarText(), Transcribe(text, App().settings));
}

namespace {

// Drops `text` into the box where the caret is, as a drag from another program does.
bool DropAtTheCaret(QPlainTextEdit* input, const QString& text) {
    QMimeData data;
    data.setText(text);
    input->ensureCursorVisible();
    return Drop(input, &data, input->cursorRect().center());
}

void DeleteTheEndOf(QPlainTextEdit* input, int paragraph) {
    QTextCursor cursor(input->document()->findBlockByNumber(paragraph));
    cursor.movePosition(QTextCursor::EndOfBlock);
    input->setTextCursor(cursor);
    QTest::keyClick(input, Qt::Key_Delete);
}

} // namespace

void InputPaneTest::newParagraphEndsInALineBreakOnceTheCutBeforeIsGone_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::string>("inserted"); // as engine text
    const std::string lines = "of the\r\nelen";
    QTest::newRow("Enter") << "Enter" << std::string("\r\n");
    QTest::newRow("box's paste") << "Ctrl+V" << lines;
    QTest::newRow("Edit menu's paste") << "insertPlainText" << lines;
    QTest::newRow("drop") << "drop" << lines;
    QTest::newRow("appended") << "append" << lines;
}

// A line break made at the end of the paragraph after the last cut, that cut deleted, then the
// line break joined and the join undone: the line break comes back as a line break.
void InputPaneTest::newParagraphEndsInALineBreakOnceTheCutBeforeIsGone() {
    QFETCH(QString, how);
    QFETCH(std::string, inserted);
    state_->writeIni("[Generering]\nAutomatisk=1\n");
    MainWindow window;
    auto* input = ShowLongLine(window);
    const std::string text = LongLine();
    const int lastCut = input->document()->blockCount() - 2; // the paragraph it ends
    input->moveCursor(QTextCursor::End);
    const QString lines = FromCp1252(inserted);
    QGuiApplication::clipboard()->setText(lines);
    if (how == "Enter")
        QTest::keyClick(input, Qt::Key_Return);
    else if (how == "Ctrl+V")
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    else if (how == "insertPlainText")
        qobject_cast<InputBox*>(input)->insertPlainText(lines);
    else if (how == "drop")
        QVERIFY(DropAtTheCaret(input, lines));
    else
        window.appendInputText(inserted);
    QCOMPARE(window.inputText(), text + inserted);

    DeleteTheEndOf(input, lastCut);
    const std::string withoutTheCut = window.inputText();
    QCOMPARE(withoutTheCut.size(), text.size() + inserted.size() - 1);
    DeleteTheEndOf(input, lastCut); // the line break made
    input->undo();
    QCOMPARE(window.inputText(), withoutTheCut);
    QCOMPARE(App().engine.SourceText, withoutTheCut);
    QCOMPARE(window.tengwarText(), Transcribe(withoutTheCut, App().settings));
}

QTEST_MAIN(InputPaneTest)
#include "InputPaneTest.moc"
