// Pictures wrap the Tengwar as the pane does: the pane and WrapCodes break the same codes at the
// same width into the same lines. The lines themselves: breaks at blanks, words broken where
// they are wider than the width, and a range of lines wrapped alone as it is within the whole.
#include "render/WrapCodes.h"

#include "mainwindow/TengwarPane.h"
#include "support/PrintTestFonts.h"

#include <QTest>
#include <limits>

using namespace veldrask;

class WrapCodesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(AddPrintTestFonts()); }

    void wrapsAsThePane_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimumLines");
        QTest::newRow("fits") << QByteArray("1E 5#") << 400 << 1;
        QTest::newRow("at blanks") << QByteArray("1E 5# 7^ 2$  6j   9b 1E 5# 7^") << 60 << 3;
        QTest::newRow("a word wider than the width")
            << QByteArray("1E5#7^2$6j9b1E5#7^2$") << 40 << 3;
        QTest::newRow("line breaks and empty lines")
            << QByteArray("1E 5#\r\r 7^ 2$ 6j\r9b  ") << 50 << 5;
        QTest::newRow("narrower than a code") << QByteArray("1E 5#") << 1 << 4;
    }
    void wrapsAsThePane() {
        QFETCH(QByteArray, codes);
        QFETCH(int, width);
        QFETCH(int, minimumLines);
        QFont font(QStringLiteral("Tengwar Quenya"));
        font.setPointSize(20);
        TengwarPane pane;
        pane.setFont(font);
        pane.resize(width, 200);
        const std::string shown = codes.toStdString();
        pane.setCodes(shown);
        std::vector<CodeLine> lines;
        WrapCodes(shown, AdvancesOf(font), pane.contentsRect().width(), lines);
        QVERIFY2(pane.displayedLineCount() >= minimumLines,
                 qPrintable(QString::number(pane.displayedLineCount())));
        QCOMPARE(int(lines.size()), pane.displayedLineCount());
        for (int i = 0; i < pane.displayedLineCount(); ++i) {
            const CodeLine& line = lines[std::size_t(i)];
            QCOMPARE(codes.mid(line.begin, line.end - line.begin).toStdString(),
                     pane.displayedLine(i));
        }
    }

    // Every code is 10 wide.
    void wrapsAtBlanks_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<double>("width");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::newRow("fits exactly") << QByteArray("ab cd") << 50.0 << QByteArrayList{"ab cd"};
        QTest::newRow("at the last blank that fits")
            << QByteArray("ab cd ef gh") << 55.0 << QByteArrayList{"ab cd", "ef gh"};
        QTest::newRow("a run of blanks where it wraps")
            << QByteArray("ab   cd") << 30.0 << QByteArrayList{"ab", "cd"};
        QTest::newRow("a word wider than the width")
            << QByteArray("abcdefg x") << 30.0 << QByteArrayList{"abc", "def", "g x"};
        QTest::newRow("narrower than a code") << QByteArray("ab") << 1.0 << QByteArrayList{"a", "b"};
        QTest::newRow("line breaks and empty lines")
            << QByteArray("ab\r\rcd ef\r") << 30.0 << QByteArrayList{"ab", "", "cd", "ef", ""};
        QTest::newRow("no width") << QByteArray("ab cd\ref") << std::numeric_limits<double>::infinity()
                                  << QByteArrayList{"ab cd", "ef"};
    }
    void wrapsAtBlanks() {
        QFETCH(QByteArray, codes);
        QFETCH(double, width);
        QFETCH(QByteArrayList, lines);
        CodeAdvances advance;
        advance.fill(10);
        const std::string_view text(codes.constData(), std::size_t(codes.size()));
        std::vector<CodeLine> whole;
        WrapCodes(text, advance, width, whole);
        QByteArrayList wrapped;
        for (const CodeLine& line : whole)
            wrapped << codes.mid(line.begin, line.end - line.begin);
        QCOMPARE(wrapped, lines);

        std::vector<CodeLine> lineByLine;
        for (uint32_t begin = 0;;) {
            const auto end = uint32_t(std::min(text.find('\r', begin), text.size()));
            WrapCodeRange(text, advance, width, begin, end, lineByLine);
            if (end == text.size())
                break;
            begin = end + 1;
        }
        QCOMPARE(lineByLine.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i)
            QCOMPARE(std::pair(lineByLine[i].begin, lineByLine[i].end),
                     std::pair(whole[i].begin, whole[i].end));
    }
};

QTEST_MAIN(WrapCodesTest)
#include "WrapCodesTest.moc"
