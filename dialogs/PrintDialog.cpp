#include "dialogs/PrintDialog.h"

#include "dialogs/CentreWindow.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldrask {
namespace {

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                        TwipsToPixelsY(height));
}

QFont DesignFont(const std::string& family, double pointSize, bool bold) {
    QFont font(FromCp1252(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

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
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), settings(settings),
      tengwarCodes(std::move(tengwarCodes)), inputText(std::move(inputText)) {
    setObjectName(QStringLiteral("frmSkrivUt"));
    setModal(true);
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
    setFixedSize(TwipsToPixelsX(3015), TwipsToPixelsY(1695));
    Label1 = Named<QLabel>(this, "Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(FromCp1252("q7G4-\\"));
    Place(Label1, 0, 0, 3015, 555);
    Frame1 = Named<QGroupBox>(this, "Frame1");
    Frame1->setTitle(QStringLiteral("&Print"));
    Place(Frame1, 120, 600, 1455, 975);
    chkText = Named<QCheckBox>(Frame1, "chkText");
    chkText->setText(QStringLiteral("Text"));
    Place(chkText, 120, 240, 612, 312);
    chkTengwar = Named<QCheckBox>(Frame1, "chkTengwar");
    chkTengwar->setText(QStringLiteral("Tengwar"));
    chkTengwar->setChecked(true);
    Place(chkTengwar, 120, 600, 912, 312);
    cmdOK = Named<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("Print"));
    cmdOK->setDefault(true);
    Place(cmdOK, 1680, 660, 1272, 372);
    cmdAvbryt = Named<QPushButton>(this, "cmdAvbryt");
    cmdAvbryt->setText(QStringLiteral("Cancel"));
    cmdAvbryt->setAutoDefault(false);
    Place(cmdAvbryt, 1680, 1080, 1272, 372);
    QWidget* const tabOrder[] = {chkText, chkTengwar, cmdOK, cmdAvbryt};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void PrintDialog::applyFonts() {
    Label1->setFont(DesignFont(settings.TengwarFont, 18, true));
    Frame1->setFont(DesignFont(settings.TextFont, 8.25, true));
    chkText->setFont(DesignFont(settings.TextFont, 8.25, false));
    chkTengwar->setFont(DesignFont(settings.TextFont, 8.25, false));
    cmdOK->setFont(DesignFont(settings.TextFont, 8.25, true));
    cmdAvbryt->setFont(DesignFont(settings.TextFont, 8.25, true));
}

void PrintDialog::print() {
    const bool printTengwar = chkTengwar->isChecked();
    const bool printText = chkText->isChecked();
    if (!printTengwar && !printText) {
        accept();
        return;
    }
    QString error;
    const std::unique_ptr<PrintJob> job = PrintJob::start(QStringLiteral("Veldrask"), error);
    if (!job) {
        reportFailure(error, MessageBox::DefaultTitle);
        return;
    }
    const QString tengwarFont = FromCp1252(settings.TengwarFont);
    QFont tengwar(tengwarFont);
    if (settings.TengwarFontSz > 0)
        tengwar.setPointSize(settings.TengwarFontSz);
    const bool printed =
        (!printTengwar || (PrintJob::canUseFont(tengwarFont) &&
                           job->printLines(PrintedLines(tengwarCodes), tengwar))) &&
        (!printText || job->printLines(PrintedLines(inputText), textFont())) && job->end();
    if (!printed) {
        job->abort();
        reportFailure(QStringLiteral("Can't print the font") + tengwarFont +
                          QStringLiteral("! Choose another tengwar font"),
                      QStringLiteral("Print error"));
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
