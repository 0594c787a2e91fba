#include "dialogs/PrintDialog.h"

#include "dialogs/CentreWindow.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "render/Pages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldrask {
namespace {

// "Print" in glyph codes.
constexpr std::string_view HeadingCodes = "q7G4-\\";
// The Tengwar size when the settings give none.
constexpr double DefaultTengwarPoints = 12;

const QString PrintErrorTitle = QStringLiteral("Print error");

bool ReportFailure(QWidget* parent, const QString& text, const QString& title) {
    QApplication::beep();
    MessageBox::show(parent, text, title, MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation);
    return false;
}

QFont FontAt(const std::string& family, double points) {
    QFont font(FromCp1252(family));
    font.setPointSizeF(points);
    return font;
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
    StartPartBoxes(printTengwarBox_, printTextBox_, tengwarCodes_, inputText_);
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
    const bool printed =
        PrintParts(this, settings_,
                   PartsToPrint(settings_, tengwarCodes_, inputText_, printTengwar, printText));
    done(printed ? Accepted : Rejected);
}

DrawnParts PartsToDraw(const Settings& settings, const std::string& tengwarCodes,
                       const std::string& inputText, bool withTengwar, bool withText,
                       double tengwarPoints) {
    DrawnParts parts;
    if (withTengwar)
        parts.tengwarCodes = tengwarCodes;
    parts.tengwarFont = FontAt(settings.TengwarFont, tengwarPoints);
    if (withText)
        parts.inputText = inputText;
    parts.textFont =
        FontAt(settings.TextFont, settings.TextFontSz > 0 ? settings.TextFontSz : TextPoints);
    return parts;
}

DrawnParts PartsToPrint(const Settings& settings, const std::string& tengwarCodes,
                        const std::string& inputText, bool withTengwar, bool withText) {
    return PartsToDraw(settings, tengwarCodes, inputText, withTengwar, withText,
                       settings.TengwarFontSz > 0 ? settings.TengwarFontSz : DefaultTengwarPoints);
}

void StartPartBoxes(QCheckBox* tengwarBox, QCheckBox* textBox, const std::string& tengwarCodes,
                    const std::string& inputText) {
    tengwarBox->setChecked(!tengwarCodes.empty());
    tengwarBox->setEnabled(!tengwarCodes.empty());
    textBox->setChecked(false);
    textBox->setEnabled(!inputText.empty());
}

bool PrintParts(QWidget* parent, const Settings& settings, const DrawnParts& parts) {
    const QString tengwarFont = FromCp1252(settings.TengwarFont);
    const QString fontFailure = QStringLiteral("Can't print the font ") + tengwarFont +
                                QStringLiteral("! Choose another tengwar font");
    if (!parts.tengwarCodes.empty() && !Printer::canUseFont(tengwarFont))
        return ReportFailure(parent, fontFailure, PrintErrorTitle);
    QString error;
    QByteArray pdf;
    std::optional<Printer> printer;
    {
        WaitCursor hourglass;
        printer = Printer::findDefault(error);
        if (printer) {
            pdf = PdfOf(PagedDrawing(parts, printer->page()), QStringLiteral("Veldrask"));
            if (!pdf.isEmpty())
                error = printer->print(pdf, QStringLiteral("Veldrask"));
        }
    }
    if (!printer)
        return ReportFailure(parent, error, MessageBox::DefaultTitle);
    if (pdf.isEmpty())
        return ReportFailure(parent, fontFailure, PrintErrorTitle);
    if (!error.isEmpty())
        return ReportFailure(parent,
                             QStringLiteral("The printer %1 did not take the print job: %2")
                                 .arg(printer->name(), error),
                             PrintErrorTitle);
    return true;
}

void ShowPrintDialog(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                     const std::string& inputText) {
    PrintDialog dialog(settings, tengwarCodes, inputText, parent);
    dialog.exec();
}

} // namespace veldrask
