// Export end to end: the transcription written by the window's export dialog to PNG, SVG and
// PDF files, read back as a viewer would read them.
#include "dialogs/StartProgram.h"
#include "mainwindow/MainWindow.h"
#include "platform/DataFiles.h"
#include "platform/MessageBox.h"
#include "render/Drawing.h"
#include "render/Pages.h"
#include "support/GuiTestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

using namespace veldrask;
using veldrask::test::Child;
using veldrask::test::Choose;

namespace {

constexpr int Points = 24;
constexpr int Dpi = 300;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The line spacing of "Tengwar Veldrask" at `points`, in dots of the layout.
double LineSpacingInDots(double points) {
    QFont font(QStringLiteral("Tengwar Veldrask"));
    font.setPixelSize(qRound(PointsToDots(points)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).lineSpacing();
}

// The share of pixels darker than mid-grey: glyphs were drawn where it is more than a trace.
double DarkShare(const QImage& image) {
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            dark += pixel.alpha() > 128 && qGray(pixel.rgb()) < 128;
        }
    return double(dark) / (qint64(image.width()) * image.height());
}

struct SvgContent {
    bool wellFormed = false;
    int paths = 0;
    int texts = 0;
    int rects = 0;
};

SvgContent ReadSvg(const QString& path) {
    QFile file(path);
    SvgContent svg;
    if (!file.open(QIODevice::ReadOnly))
        return svg;
    QXmlStreamReader xml(&file);
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (root && xml.name() != QStringLiteral("svg"))
            return svg;
        root = false;
        svg.paths += xml.name() == QStringLiteral("path");
        svg.texts += xml.name() == QStringLiteral("text");
        svg.rects += xml.name() == QStringLiteral("rect");
    }
    svg.wellFormed = !xml.hasError() && !root;
    return svg;
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<test::FreshState> state_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The main window with `text` transcribed, the Tengwar in the program's own font.
    std::unique_ptr<MainWindow> windowWith(const std::string& text) {
        state_->writeIni("[Fonts]\r\nTengwarFont=Tengwar Veldrask\r\nTengwarFontSz=" +
                         std::to_string(Points) + "\r\nTextFont=DejaVu Sans\r\n");
        std::unique_ptr<MainWindow> window(LoadSettingsAndCreateMainWindow());
        window->show();
        window->setInputText(text);
        window->pressGenerateButton();
        return window;
    }

    // Exports through File, Export... with the choices `choose` makes in the dialog.
    static void exportFrom(MainWindow& window, const QString& file,
                           const std::function<void(QDialog*)>& choose = {}) {
        QCOMPARE(Choose(window, "mnuExportera",
                        [&](QDialog* dialog) {
                            Child<QLineEdit>(dialog, "txtFileName")->setText(file);
                            if (choose)
                                choose(dialog);
                            Child<QPushButton>(dialog, "cmdOK")->click();
                            QVERIFY(!dialog->isVisible());
                        }),
                 "frmExport");
        if (!MessageBox::shown().empty())
            QFAIL(qPrintable(MessageBox::shown().back().text));
    }

  private slots:
    void initTestCase() {
        LoadApplicationFonts();
        QVERIFY(QFontDatabase::families().contains("Tengwar Veldrask"));
    }
    void init() { state_ = std::make_unique<test::FreshState>(); }

    void twoLinesInEachFormat_data() {
        QTest::addColumn<QString>("extension");
        QTest::newRow("PNG") << "png";
        QTest::newRow("SVG") << "svg";
        QTest::newRow("PDF") << "pdf";
    }
    void twoLinesInEachFormat() {
        QFETCH(QString, extension);
        const QString file = path("two-lines." + extension);
        auto window = windowWith("elen sila\r\nlumenn omentielvo");
        exportFrom(*window, file);
        if (extension == "png") {
            const QImage image(file);
            QVERIFY(!image.isNull());
            QCOMPARE(image.dotsPerMeterX(), qRound(Dpi / 0.0254));
            // Two lines, each a line spacing high, and the padding around them.
            const double lineHeight = LineSpacingInDots(Points) * Dpi / LayoutDpi;
            QVERIFY2(image.height() >= 2 * lineHeight && image.height() < 3 * lineHeight,
                     qPrintable(QString::number(image.height())));
            QVERIFY2(DarkShare(image) > 0.02, qPrintable(QString::number(DarkShare(image))));
        } else if (extension == "svg") {
            const SvgContent svg = ReadSvg(file);
            QVERIFY(svg.wellFormed);
            QVERIFY2(svg.paths >= 2, qPrintable(QString::number(svg.paths)));
            QCOMPARE(svg.texts, 0); // outlines, no font needed to show it
        } else {
            const QString fonts = Run("pdffonts", {file});
            QVERIFY2(
                QRegularExpression("TengwarVeldrask\\S*\\s.*\\syes\\s").match(fonts).hasMatch(),
                qPrintable(fonts));
            QCOMPARE(PdfPages(file), 1);
        }
    }

    // Lines wrap on a page as they do in a printout, and a full page breaks to the next.
    void aLongTextFillsThePagesItNeeds() {
        constexpr int LineCount = 150;
        std::string text;
        for (int line = 0; line < LineCount; ++line)
            text += "elen sila\r\n";
        const QString file = path("long.pdf");
        auto window = windowWith(text);
        exportFrom(*window, file);
        const PageSetup page = StandardPage();
        const double contentHeight =
            PointsToDots(page.paper.height() - page.margins.top() - page.margins.bottom());
        const int linesPerPage = int(contentHeight / LineSpacingInDots(Points));
        QCOMPARE(PdfPages(file), (LineCount + linesPerPage - 1) / linesPerPage);
    }

    // PNG and SVG hold the lines as the pane wraps them at the width chosen, or unwrapped.
    void picturesWrapAtTheChosenWidth() {
        constexpr int WidthMm = 50;
        auto window = windowWith("elen sila lumenn omentielvo, ai laurie lantar lassi surinen");
        exportFrom(*window, path("wrapped.png"),
                   [](QDialog* dialog) { Child<QSpinBox>(dialog, "txtWidth")->setValue(WidthMm); });
        exportFrom(*window, path("unwrapped.png"),
                   [](QDialog* dialog) { Child<QCheckBox>(dialog, "chkWrap")->setChecked(false); });
        const QImage wrapped(path("wrapped.png")), unwrapped(path("unwrapped.png"));
        const double widthInPixels = WidthMm / 25.4 * Dpi;
        QVERIFY2(wrapped.width() < widthInPixels * 1.1,
                 qPrintable(QString::number(wrapped.width())));
        QVERIFY(wrapped.height() > 2 * unwrapped.height());
        QVERIFY(unwrapped.width() > 2 * widthInPixels);
    }

    void transparentBackground_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("transparent") << true;
        QTest::newRow("white") << false;
    }
    void transparentBackground() {
        QFETCH(bool, transparent);
        auto window = windowWith("elen sila");
        for (const QString extension : {"png", "svg"})
            exportFrom(*window, path("background." + extension), [&](QDialog* dialog) {
                Child<QCheckBox>(dialog, "chkTransparent")->setChecked(transparent);
            });
        const QImage png(path("background.png"));
        QCOMPARE(png.pixelColor(0, 0), transparent ? QColor(Qt::transparent) : QColor(Qt::white));
        QCOMPARE(ReadSvg(path("background.svg")).rects, transparent ? 0 : 1);
    }
};

QTEST_MAIN(ExportTest)
#include "ExportTest.moc"
