// Pictures wrap the Tengwar as the pane does: the pane and WrapCodes break the same codes at the
// same width into the same lines.
#include "render/WrapCodes.h"

#include "mainwindow/TengwarPane.h"
#include "support/PrintTestFonts.h"

#include <QTest>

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
        pane.setCodes(codes.toStdString());
        std::vector<CodeLine> lines;
        WrapCodes(codes.toStdString(), AdvancesOf(font), pane.contentsRect().width(), lines);
        QVERIFY2(pane.displayedLineCount() >= minimumLines,
                 qPrintable(QString::number(pane.displayedLineCount())));
        QCOMPARE(int(lines.size()), pane.displayedLineCount());
        for (int i = 0; i < pane.displayedLineCount(); ++i) {
            const CodeLine& line = lines[std::size_t(i)];
            QCOMPARE(codes.mid(line.begin, line.end - line.begin).toStdString(),
                     pane.displayedLine(i));
        }
    }
};

QTEST_MAIN(WrapCodesTest)
#include "WrapCodesTest.moc"
