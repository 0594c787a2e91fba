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

// Lines as printed: a line end after the last line adds no empty line.
QStringList PrintedLines(const std::string& text) {
    QStringList lines = FromEngineText(text).split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

template <typename Widget> Widget* Named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

PrintDialog::PrintDialog(const Settings& settings, std::string tengwarCodes, std::string inputText,
                         QWidget* parent)
    : FixedDialog(parent, 3015, 1695, TitleBar::None), settings(settings),
      tengwarCodes(std::move(tengwarCodes)), inputText(std::move(inputText)) {
    setObjectName(QStringLiteral("frmSkrivUt"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    createControls();
    CentreWindow(this);
    applyFonts();
    if (this->tengwarCodes.empty()) {
        chkTengwar->setChecked(false);
        chkTengwar->setEnabled(false);
    }
    if (this->inputText.empty()) {
        chkText->setChecked(false);
        chkText->setEnabled(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, &PrintDialog::print);
    connect(cmdAvbryt, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintDialog::createControls() {
    Label1 = Named<QLabel>(this, "Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(FromCp1252("q7G4-\\"));
    PlaceTwips(Label1, 0, 0, 3015, 555);
    Frame1 = Named<QGroupBox>(this, "Frame1");
    Frame1->setTitle(QStringLiteral("&Print"));
    PlaceTwips(Frame1, 120, 600, 1455, 975);
    chkText = Named<QCheckBox>(Frame1, "chkText");
    chkText->setText(QStringLiteral("Text"));
    PlaceTwips(chkText, 120, 240, 612, 312);
    chkTengwar = Named<QCheckBox>(Frame1, "chkTengwar");
    chkTengwar->setText(QStringLiteral("Tengwar"));
    chkTengwar->setChecked(true);
    PlaceTwips(chkTengwar, 120, 600, 912, 312);
    cmdOK = Named<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("Print"));
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 1680, 660, 1272, 372);
    cmdAvbryt = Named<QPushButton>(this, "cmdAvbryt");
    cmdAvbryt->setText(QStringLiteral("Cancel"));
    cmdAvbryt->setAutoDefault(false);
    PlaceTwips(cmdAvbryt, 1680, 1080, 1272, 372);
    QWidget* const tabOrder[] = {chkText, chkTengwar, cmdOK, cmdAvbryt};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void PrintDialog::applyFonts() {
    Label1->setFont(DesignFont(FromCp1252(settings.TengwarFont), 18, true));
    Frame1->setFont(DesignFont(FromCp1252(settings.TextFont), 8.25, true));
    chkText->setFont(DesignFont(FromCp1252(settings.TextFont), 8.25, false));
    chkTengwar->setFont(DesignFont(FromCp1252(settings.TextFont), 8.25, false));
    cmdOK->setFont(DesignFont(FromCp1252(settings.TextFont), 8.25, true));
    cmdAvbryt->setFont(DesignFont(FromCp1252(settings.TextFont), 8.25, true));
    // A text font wider than the design's must not cut the captions off.
    for (QCheckBox* box : {chkText, chkTengwar})
        box->setMinimumWidth(box->sizeHint().width());
}

void PrintDialog::print() {
    const bool printTengwar = chkTengwar->isChecked();
    const bool printText = chkText->isChecked();
    if (!printTengwar && !printText) {
        accept();
        return;
    }
    const QString tengwarFont = FromCp1252(settings.TengwarFont);
    const QString fontFailure = QStringLiteral("Can't print the font") + tengwarFont +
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
    if (settings.TengwarFontSz > 0)
        tengwar.setPointSize(settings.TengwarFontSz);
    const bool printed = (!printTengwar || job->printLines(PrintedLines(tengwarCodes), tengwar)) &&
                         (!printText || job->printLines(PrintedLines(inputText), textFont())) &&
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
    QFont font(FromCp1252(settings.TextFont));
    if (settings.TextFontSz > 0)
        font.setPointSize(settings.TextFontSz);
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
