#include "mainwindow/MainWindowLayout.h"

#include <QtTest>

using namespace veldrask;

// The placement arithmetic on numbers alone: frame 60, caption 270, menu 270, 15 twips a pixel.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void layout_data();
    void layout();
};

namespace {

constexpr int None = -1000000; // the value is left as it was

int Or(const std::optional<int>& value) {
    return value.value_or(None);
}

MainWindowLayoutInput Input(int width, int height, int menuHeight = 270) {
    MainWindowLayoutInput in;
    in.width = width;
    in.height = height;
    in.metrics = {60, 60, 270, menuHeight, 15, 15};
    in.buttonBarWidth = width - 120;
    return in;
}

} // namespace

void MainWindowLayoutTest::layout_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("menuHeight");
    QTest::addColumn<int>("separatorTop");
    QTest::addColumn<int>("inputWidth");
    QTest::addColumn<int>("inputHeight");
    QTest::addColumn<int>("containerWidth");
    QTest::addColumn<int>("containerHeight");
    QTest::addColumn<int>("paneHeight");
    QTest::addColumn<int>("combo1Left");
    QTest::addColumn<bool>("complete");
    // separator Top = H/2 - 36 - 192 - 495; container Top = separator Top + 480;
    // container Height = H - (container Top + 120 + 270 + menu) - 495.
    QTest::newRow("normal") << 7500 << 7000 << 270 << 2777 << 7380 << 2417 << 7380 << 2588 << 2573
                            << 6648 << true;
    QTest::newRow("separator above the input box")
        << 3000 << 2000 << 270 << 277 << 2880 << None << None << None << None << None << false;
    QTest::newRow("narrower than the frame")
        << 100 << 7000 << 270 << 2777 << None << None << None << None << None << None << false;
    QTest::newRow("no room for the pane: container takes bar width and window height")
        << 3000 << 2400 << 900 << 477 << 2880 << 117 << 2880 << 2400 << None << None << false;
    QTest::newRow("container of less than a pixel")
        << 3000 << 3090 << 900 << 822 << 2880 << 462 << 2880 << 3090 << None << None << false;
}

void MainWindowLayoutTest::layout() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, menuHeight);
    const MainWindowLayout out = ComputeMainWindowLayout(Input(width, height, menuHeight));
    QTEST(out.separatorTop, "separatorTop");
    QCOMPARE(out.separatorWidth, width);
    QCOMPARE(out.labelTop, out.separatorTop + 240);
    QCOMPARE(out.sizeBoxTop, out.separatorTop + 180);
    QTEST(Or(out.inputWidth), "inputWidth");
    QTEST(Or(out.inputHeight), "inputHeight");
    QTEST(Or(out.containerWidth), "containerWidth");
    QTEST(Or(out.containerHeight), "containerHeight");
    QTEST(Or(out.paneHeight), "paneHeight");
    QTEST(Or(out.sizeBoxLeft), "combo1Left");
    QTEST(out.complete, "complete");
    if (out.complete) {
        // The pane fills the client area exactly down to the button bar.
        const int clientHeight = height - 120 - 270 - menuHeight;
        QCOMPARE(*out.containerTop + *out.containerHeight + 495, clientHeight);
        QCOMPARE(*out.paneWidth, *out.containerWidth - 15);
        QCOMPARE(*out.scrollHeight, *out.paneHeight);
        QCOMPARE(*out.scrollLeft, *out.paneWidth - 255);
        QCOMPARE(*out.sizeLabelLeft, *out.sizeBoxLeft - 630);
    }
}

QTEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
