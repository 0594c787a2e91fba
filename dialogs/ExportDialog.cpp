#include "dialogs/ExportDialog.h"

#include "dialogs/CentreWindow.h"
#include "dialogs/FileDialog.h"
#include "dialogs/PrintDialog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace veldrask {
namespace {

// "Export" in glyph codes.
constexpr std::string_view HeadingCodes = "`Va8qY71-\\";

// The choices' ranges and first values.
constexpr int MinimumPoints = 4, MaximumPoints = 400, FallbackPoints = 12;
constexpr int MinimumDpi = 72, MaximumDpi = 2400, DefaultDpi = 300;
constexpr int MinimumWidthMm = 10, MaximumWidthMm = 2000;

QString FormatCaption(const std::optional<ExportFormat>& format) {
    if (!format)
        return QStringLiteral("Format: none yet; the name's ending chooses it: .png, .svg or .pdf");
    switch (*format) {
    case ExportFormat::Png:
        return QStringLiteral("Format: PNG picture");
    case ExportFormat::Svg:
        return QStringLiteral("Format: SVG drawing");
    case ExportFormat::Pdf:
        break;
    }
    return QStringLiteral("Format: PDF document, in pages");
}

QSpinBox* NumberBox(QWidget* parent, int minimum, int maximum, int value, const char* suffix) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setValue(std::clamp(value, minimum, maximum));
    box->setSuffix(QString::fromLatin1(suffix));
    return box;
}

} // namespace

ExportDialog::ExportDialog(const Settings& settings, std::string tengwarCodes,
                           std::string inputText, double paneWidthMm, QWidget* parent)
    : FixedDialog(parent, 6015, 3375, TitleBar::None), settings_(settings),
      tengwarCodes_(std::move(tengwarCodes)), inputText_(std::move(inputText)) {
    setObjectName(QStringLiteral("frmExport"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    createControls();
    placeControls();
    StartPartBoxes(tengwarBox_, textBox_, tengwarCodes_, inputText_);
    widthBox_->setValue(std::clamp(qRound(paneWidthMm), MinimumWidthMm, MaximumWidthMm));
    connectControls();
    nameChanged(nameBox_->text());
    CentreWindow(this);
}

void ExportDialog::createControls() {
    const QFont captionFont = DesignFont(settings_.TextFont, TextPoints, true);
    const QFont plainFont = DesignFont(settings_.TextFont, TextPoints, false);
    const auto caption = [&](const char* name, const char* text) {
        auto* label = Named<QLabel>(this, name);
        label->setText(QString::fromUtf8(text));
        label->setFont(captionFont);
        return label;
    };
    const auto checkBox = [&](QWidget* parent, const char* name, const char* text) {
        auto* box = Named<QCheckBox>(parent, name);
        box->setText(QString::fromUtf8(text));
        box->setFont(plainFont);
        return box;
    };
    headingLabel_ = GlyphLabel(this, HeadingCodes);
    headingLabel_->setObjectName(QStringLiteral("Label13"));
    headingLabel_->setFont(DesignFont(settings_.TengwarFont, 18, true));
    headingLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fileNameLabel_ = caption("lblFileName", "File &name:");
    nameBox_ = Named<QLineEdit>(this, "txtFileName");
    nameBox_->setFont(captionFont);
    fileNameLabel_->setBuddy(nameBox_);
    browseButton_ = Named<QPushButton>(this, "cmdBrowse");
    browseButton_->setText(QStringLiteral("&Browse..."));
    browseButton_->setFont(captionFont);
    browseButton_->setAutoDefault(false);
    formatLabel_ = caption("lblFormat", "");
    formatLabel_->setFont(plainFont);

    includeGroup_ = Named<QGroupBox>(this, "Frame1");
    includeGroup_->setTitle(QStringLiteral("&Include"));
    includeGroup_->setFont(captionFont);
    textBox_ = checkBox(includeGroup_, "chkText", "Text");
    tengwarBox_ = checkBox(includeGroup_, "chkTengwar", "Tengwar");

    sizeLabel_ = caption("lblSize", "Tengwar &size:");
    const int panePoints = settings_.TengwarFontSz > 0 ? settings_.TengwarFontSz : FallbackPoints;
    sizeBox_ = NumberBox(this, MinimumPoints, MaximumPoints, panePoints, " pt");
    sizeBox_->setObjectName(QStringLiteral("txtSize"));
    sizeLabel_->setBuddy(sizeBox_);
    resolutionLabel_ = caption("lblResolution", "&Resolution:");
    resolutionBox_ = NumberBox(this, MinimumDpi, MaximumDpi, DefaultDpi, " dpi");
    resolutionBox_->setObjectName(QStringLiteral("txtResolution"));
    resolutionLabel_->setBuddy(resolutionBox_);
    wrapBox_ = checkBox(this, "chkWrap", "&Wrap lines at");
    wrapBox_->setChecked(true);
    widthBox_ = NumberBox(this, MinimumWidthMm, MaximumWidthMm, MinimumWidthMm, " mm");
    widthBox_->setObjectName(QStringLiteral("txtWidth"));
    transparentBox_ = checkBox(this, "chkTransparent", "Transparent back&ground");
    for (QSpinBox* box : {sizeBox_, resolutionBox_, widthBox_})
        box->setFont(plainFont);

    exportButton_ = Named<QPushButton>(this, "cmdOK");
    exportButton_->setText(QStringLiteral("Export"));
    exportButton_->setFont(captionFont);
    exportButton_->setDefault(true);
    cancelButton_ = Named<QPushButton>(this, "cmdAvbryt");
    cancelButton_->setText(QStringLiteral("Cancel"));
    cancelButton_->setFont(captionFont);
    cancelButton_->setAutoDefault(false);
    SetTabOrder({nameBox_, browseButton_, textBox_, tengwarBox_, sizeBox_, resolutionBox_, wrapBox_,
                 widthBox_, transparentBox_, exportButton_, cancelButton_});
}

void ExportDialog::placeControls() {
    PlaceTwips(headingLabel_, {0, 0, 6015, 555});
    PlaceTwips(fileNameLabel_, {120, 600, 1815, 195});
    PlaceTwips(nameBox_, {120, 840, 3015, 288});
    PlaceTwips(browseButton_, {3240, 798, 1272, 372});
    PlaceTwips(formatLabel_, {120, 1440, 5775, 195});
    PlaceTwips(includeGroup_, {120, 1740, 1455, 975});
    PlaceTwips(textBox_, {120, 240, 1215, 312});
    PlaceTwips(tengwarBox_, {120, 600, 1215, 312});
    PlaceTwips(sizeLabel_, {1740, 1800, 1395, 195});
    PlaceTwips(sizeBox_, {3240, 1740, 1272, 288});
    PlaceTwips(resolutionLabel_, {1740, 2160, 1395, 195});
    PlaceTwips(resolutionBox_, {3240, 2100, 1272, 288});
    PlaceTwips(wrapBox_, {1740, 2460, 1455, 312});
    PlaceTwips(widthBox_, {3240, 2460, 1272, 288});
    PlaceTwips(transparentBox_, {1740, 2880, 2775, 312});
    PlaceTwips(exportButton_, {4620, 540, 1272, 372});
    PlaceTwips(cancelButton_, {4620, 960, 1272, 372});
}

void ExportDialog::connectControls() {
    connect(nameBox_, &QLineEdit::textChanged, this, &ExportDialog::nameChanged);
    connect(browseButton_, &QPushButton::clicked, this, &ExportDialog::browseClicked);
    connect(wrapBox_, &QCheckBox::toggled, widthBox_, &QWidget::setEnabled);
    connect(exportButton_, &QPushButton::clicked, this, &ExportDialog::exportClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// The format follows the name; what it does not use is greyed out.
void ExportDialog::nameChanged(const QString& name) {
    const std::optional<ExportFormat> format = FormatOfFileName(name.toStdString());
    formatLabel_->setText(FormatCaption(format));
    const bool picture = format != ExportFormat::Pdf;
    const bool pixels = picture && format != ExportFormat::Svg;
    resolutionLabel_->setEnabled(pixels);
    resolutionBox_->setEnabled(pixels);
    wrapBox_->setEnabled(picture);
    widthBox_->setEnabled(picture && wrapBox_->isChecked());
    transparentBox_->setEnabled(picture);
    exportButton_->setEnabled(!name.isEmpty());
}

void ExportDialog::browseClicked() {
    const QString path = ChooseExportFile(this, settings_);
    if (!path.isEmpty())
        nameBox_->setText(path);
    nameBox_->setFocus();
}

// Why the choices cannot be exported, or the empty text.
QString ExportDialog::refusal(const std::optional<ExportFormat>& format) const {
    if (!format)
        return QStringLiteral("The name's ending chooses the format: end it with .png, .svg "
                              "or .pdf.");
    if (!tengwarBox_->isChecked() && !textBox_->isChecked())
        return QStringLiteral("Choose what to export: the Tengwar, the text or both.");
    const QString tengwarFont = FromCp1252(settings_.TengwarFont);
    if (tengwarBox_->isChecked() && !Printer::canUseFont(tengwarFont))
        return QStringLiteral("The font %1 is not installed! Choose another tengwar font.")
            .arg(tengwarFont);
    return {};
}

ExportOptions ExportDialog::options() const {
    ExportOptions options;
    if (wrapBox_->isChecked())
        options.wrapWidthMm = widthBox_->value();
    options.dpi = resolutionBox_->value();
    options.transparent = transparentBox_->isChecked();
    return options;
}

void ExportDialog::exportClicked() {
    const QString path = JoinPath(QDir::currentPath(), nameBox_->text());
    const std::optional<ExportFormat> format = FormatOfFileName(path.toStdString());
    if (const QString refused = refusal(format); !refused.isEmpty()) {
        MessageBox::show(this, refused);
        return;
    }
    const DrawnParts parts =
        PartsToDraw(settings_, tengwarCodes_, inputText_, tengwarBox_->isChecked(),
                    textBox_->isChecked(), sizeBox_->value());
    QString failure;
    {
        WaitCursor hourglass;
        failure = ExportDrawing(path, *format, parts, options());
    }
    if (failure.isEmpty()) {
        accept();
        return;
    }
    // The dialog stays open with the name, so that another place can be chosen.
    MessageBox::show(this, QStringLiteral("Can't export to %1: %2").arg(path, failure));
    nameBox_->setFocus();
}

void ShowExportDialog(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                      const std::string& inputText, double paneWidthMm) {
    ExportDialog dialog(settings, tengwarCodes, inputText, paneWidthMm, parent);
    dialog.exec();
}

} // namespace veldrask
