#include "dialogs/PrintDialog.h"

#include "dialogs/CentreWindow.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldrask {
namespace {

// "Print" in glyph codes.
constexpr std::string_view HeadingCodes = "q7G4-\\";

// Lines as printed: a line end after the last line adds no empty line.
QStringList PrintedLines(const std::string& text) {
    QStringList lines = FromEngineText(text).split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

PrintDialog::PrintDialog(const Settings& settings, std::string tengwarCodes, std::string inputText,
                         QWidget* parent)
    : FixedDialog(parent, 3015, 1695, TitleBar::None), settings_(settings),
      tengwarCodes_(std::move(tengwarCodes)), inputText_(std::move(inputText)) {
    setObjectName(QStringLiteral("frmSkrivUt"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    createControls();
    CentreWindow(this);
    if (tengwarCodes_.empty()) {
        printTengwarBox_->setChecked(false);
        printTengwarBox_->setEnabled(false);
    }
    if (inputText_.empty()) {
        printTextBox_->setChecked(false);
        printTextBox_->setEnabled(false);
    }
    connect(printButton_, &QPushButton::clicked, this, &PrintDialog::print);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintDialog::createControls() {
    const QFont captionFont = DesignFont(settings_.TextFont, TextPoints, true);
    const QFont boxFont = DesignFont(settings_.TextFont, TextPoints, false);
    headingLabel_ = Design(GlyphLabel(this, HeadingCodes), "Label1",
                           DesignFont(settings_.TengwarFont, 18, true), {0, 0, 3015, 555});
    headingLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    printGroup_ = Design(new QGroupBox(QStringLiteral("&Print"), this), "Frame1", captionFont,
                         {120, 600, 1455, 975});
    printTextBox_ = Design(new QCheckBox(QStringLiteral("Text"), printGroup_), "chkText", boxFont,
                           {120, 240, 612, 312});
    printTengwarBox_ = Design(new QCheckBox(QStringLiteral("Tengwar"), printGroup_), "chkTengwar",
                              boxFont, {120, 600, 912, 312});
    printTengwarBox_->setChecked(true);
    // A text font wider than the one the places were made for must not cut the captions off.
    for (QCheckBox* box : {printTextBox_, printTengwarBox_})
        box->setMinimumWidth(box->sizeHint().width());
    printButton_ = Design(new QPushButton(QStringLiteral("Print"), this), "cmdOK", captionFont,
                          {1680, 660, 1272, 372});
    printButton_->setDefault(true);
    cancelButton_ = Design(new QPushButton(QStringLiteral("Cancel"), this), "cmdAvbryt",
                           captionFont, {1680, 1080, 1272, 372});
    cancelButton_->setAutoDefault(false);
    SetTabOrder({printTextBox_, printTengwarBox_, printButton_, cancelButton_});
}

void PrintDialog::print() {
    const bool printTengwar = printTengwarBox_->isChecked();
    const bool printText = printTextBox_->isChecked();
    if (!printTengwar && !printText) {
        accept();
        return;
    }
    const QString tengwarFont = FromCp1252(settings_.TengwarFont);
    const QString fontFailure = QStringLiteral("Can't print the font ") + tengwarFont +
                                QStringLiteral("! Choose another tengwar font");
    // Checked before the job starts: a started job cannot always be withdrawn again.
    if (printTengwar && !PrintJob::canUseFont(tengwarFont)) {
        reportFailure(fontFailure, QStringLiteral("Print error"));
        return;
    }
    QString error;
    const std::unique_ptr<PrintJob> job = PrintJob::start(QStringLiteral("Veldrask"), error);
    if (!job) {
        reportFailure(error, MessageBox::DefaultTitle);
        return;
    }
    QFont tengwar(tengwarFont);
    if (settings_.TengwarFontSz > 0)
        tengwar.setPointSize(settings_.TengwarFontSz);
    const bool printed = (!printTengwar || job->printLines(PrintedLines(tengwarCodes_), tengwar)) &&
                         (!printText || job->printLines(PrintedLines(inputText_), textFont())) &&
                         job->end();
    if (!printed) {
        job->abort();
        reportFailure(fontFailure, QStringLiteral("Print error"));
        return;
    }
    accept();
}

// The input box's font; the printer's default size when the settings give none.
QFont PrintDialog::textFont() const {
    QFont font(FromCp1252(settings_.TextFont));
    if (settings_.TextFontSz > 0)
        font.setPointSize(settings_.TextFontSz);
    return font;
}

void PrintDialog::reportFailure(const QString& text, const QString& title) {
    QApplication::beep();
    MessageBox::show(this, text, title, MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation);
    reject();
}

void ShowPrintDialog(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                     const std::string& inputText) {
    PrintDialog dialog(settings, tengwarCodes, inputText, parent);
    dialog.exec();
}

} // namespace veldrask
