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

constexpr char TwoLines[] = "elen sila\r\nlumenn omentielvo";

struct Finished {
    int status = -1;
    QString output, error;
};

Finished RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Finished finished;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        finished.status = process.exitCode();
    finished.output = QString::fromUtf8(process.readAllStandardOutput());
    finished.error = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

QString Run(const QString& program, const QStringList& arguments) {
    const Finished finished = RunProgram(program, arguments);
    if (finished.status != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return finished.output;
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

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // veldrask-cli with the settings of the window's tests: the Tengwar at Points, in the
    // program's own font, which the settings name.
    Finished cli(const QStringList& arguments) {
        state_->writeIni("[Fonts]\r\nTengwarFont=Tengwar Veldrask\r\n");
        return RunProgram(VELDRASK_CLI,
                          QStringList{"--ini", QString::fromStdString(state_->iniPath())} +
                              arguments);
    }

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

    // The window draws the Tengwar pane's lines; the CLI the lines of its input, unwrapped.
    void twoLinesInEachFormat_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("byCli");
        for (const char* extension : {"png", "svg", "pdf"}) {
            QTest::addRow("%s from the window", extension) << extension << false;
            QTest::addRow("%s from the CLI", extension) << extension << true;
        }
    }
    void twoLinesInEachFormat() {
        QFETCH(QString, extension);
        QFETCH(bool, byCli);
        const QString file = path("two-lines." + extension);
        if (byCli) {
            writeFile("two-lines.txt", TwoLines);
            const Finished run = cli({"--render", file, path("two-lines.txt")});
            QCOMPARE(run.status, 0);
            QCOMPARE(run.error, QString());
        } else {
            auto window = windowWith(TwoLines);
            exportFrom(*window, file);
        }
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
        // The CLI draws every file's text, each from a line of its own, on the same pages.
        QByteArray half;
        for (int line = 0; line < LineCount / 2; ++line)
            half += "elen sila\n";
        writeFile("half.txt", half.chopped(1)); // no line break at its end
        QCOMPARE(cli({"--render", path("cli.pdf"), "--size", QString::number(Points),
                      path("half.txt"), path("half.txt")})
                     .status,
                 0);
        QCOMPARE(PdfPages(path("cli.pdf")), PdfPages(file));
    }

    // The CLI's own failures: the status says which kind, the message names what failed, and
    // an existing OUT stays as it was.
    void cliRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString text = path("text.txt");
        QTest::newRow("unknown extension")
            << QStringList{"--render", path("old.gif"), text} << 2
            << "the name for --render must end in .png, .svg or .pdf";
        QTest::newRow("size out of range")
            << QStringList{"--render", path("old.png"), "--size", "0", text} << 2
            << "invalid value '0' for option '--size'";
        QTest::newRow("an encoding for a drawing")
            << QStringList{"--render", path("old.png"), "--output-encoding", "utf-8", text} << 2
            << "option '--output-encoding' does not go with '--render'";
        QTest::newRow("font without --render") << QStringList{"--font", "Tengwar Veldrask", text}
                                               << 2 << "option '--font' needs '--render'";
        QTest::newRow("font not installed")
            << QStringList{"--render", path("old.png"), "--font", "No Such Tengwar", text} << 1
            << "veldrask-cli: No Such Tengwar: font not installed";
        QTest::newRow("input missing")
            << QStringList{"--render", path("old.png"), text, path("missing.txt")} << 1
            << "veldrask-cli: " + path("missing.txt") + ": No such file or directory";
        QTest::newRow("a directory named like a picture")
            << QStringList{"--render", path("folder.png"), text} << 1
            << "veldrask-cli: " + path("folder.png") + ": Is a directory";
        QTest::newRow("directory missing")
            << QStringList{"--render", path("none/new.pdf"), text} << 1
            << "veldrask-cli: " + path("none/new.pdf") + ": No such file or directory";
    }
    void cliRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        writeFile("text.txt", TwoLines);
        writeFile("old.png", "old");
        writeFile("old.gif", "old");
        QVERIFY(QDir().mkpath(path("folder.png")));
        const Finished run = cli(arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.error.contains(message), qPrintable(run.error));
        QFile old(path("old.png"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // The program's own font needs no installing, in any letter case; the size scales it.
    void cliDrawsInItsOwnFontAtTheSizeGiven() {
        writeFile("text.txt", TwoLines);
        for (const QString size : {"12", "36"})
            QCOMPARE(cli({"--render", path(size + ".png"), "--font", "tengwar VELDRASK", "--size",
                          size, path("text.txt")})
                         .status,
                     0);
        const QImage small(path("12.png")), large(path("36.png"));
        QVERIFY2(large.height() > 2.5 * small.height() && large.height() < 3.5 * small.height(),
                 qPrintable(QString("%1 %2").arg(small.height()).arg(large.height())));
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
