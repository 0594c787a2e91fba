#include "dialogs/PrintPreviewDialog.h"

#include "dialogs/CentreWindow.h"
#include "dialogs/DialogKit.h"
#include "dialogs/PrintDialog.h"
#include "platform/Printer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace veldrask {
namespace {

// Of the screen's free area, for a window that shows whole pages.
constexpr double ScreenShare = 0.75;
constexpr double ZoomStep = 1.25;

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const QFont& font) {
    auto* button = Named<QPushButton>(parent, name);
    button->setText(QString::fromUtf8(caption));
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

QString PaperName(const PageSetup& page) {
    return QPageSize(page.paper, QPageSize::Point).name();
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(const Settings& settings, std::string tengwarCodes,
                                       std::string inputText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      settings_(settings), tengwarCodes_(std::move(tengwarCodes)),
      inputText_(std::move(inputText)) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print preview"));
    setModal(true);
    QString error;
    const std::optional<Printer> printer = Printer::findDefault(error);
    page_ = printer ? printer->page() : StandardPage();
    // The preview's own device: pages of the printer's paper, drawn from its very corner.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setFullPage(true);
    printer_->setPageLayout(
        QPageLayout(QPageSize(page_.paper, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    createControls(printer
                       ? QStringLiteral("Pages as %1 prints them, on %2")
                             .arg(printer->name(), PaperName(page_))
                       : QStringLiteral("No default printer: pages on %1").arg(PaperName(page_)));
    StartPartBoxes(tengwarBox_, textBox_, tengwarCodes_, inputText_);
    partsChanged();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize((screen.size() * ScreenShare).expandedTo(minimumSizeHint()));
    CentreWindow(this);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

void PrintPreviewDialog::createControls(const QString& printerCaption) {
    const QFont captionFont = DesignFont(settings_.TextFont, TextPoints, true);
    const QFont boxFont = DesignFont(settings_.TextFont, TextPoints, false);
    tengwarBox_ = Named<QCheckBox>(this, "chkTengwar");
    tengwarBox_->setText(QStringLiteral("&Tengwar"));
    textBox_ = Named<QCheckBox>(this, "chkText");
    textBox_->setText(QStringLiteral("Te&xt"));
    for (QCheckBox* box : {tengwarBox_, textBox_}) {
        box->setFont(boxFont);
        connect(box, &QCheckBox::toggled, this, &PrintPreviewDialog::partsChanged);
    }
    printerLabel_ = Named<QLabel>(this, "lblPrinter");
    printerLabel_->setText(printerCaption);
    printerLabel_->setFont(boxFont);
    pageLabel_ = Named<QLabel>(this, "lblPage");
    pageLabel_->setFont(captionFont);
    previousButton_ = Button(this, "cmdPrevious", "Pre&vious page", captionFont);
    nextButton_ = Button(this, "cmdNext", "&Next page", captionFont);
    zoomInButton_ = Button(this, "cmdZoomIn", "Zoom &in", captionFont);
    zoomOutButton_ = Button(this, "cmdZoomOut", "Zoom &out", captionFont);
    printButton_ = Button(this, "cmdOK", "&Print", captionFont);
    printButton_->setDefault(true);
    closeButton_ = Button(this, "cmdAvbryt", "Close", captionFont);

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("picPreview"));
    preview_->fitInView();
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewDialog::paintPages);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewDialog::showPageNumber);
    connect(previousButton_, &QPushButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    connect(nextButton_, &QPushButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    connect(zoomInButton_, &QPushButton::clicked, this, [this] { preview_->zoomIn(ZoomStep); });
    connect(zoomOutButton_, &QPushButton::clicked, this, [this] { preview_->zoomOut(ZoomStep); });
    connect(printButton_, &QPushButton::clicked, this, &PrintPreviewDialog::printClicked);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(tengwarBox_);
    choices->addWidget(textBox_);
    choices->addSpacing(fontMetrics().averageCharWidth() * 2);
    choices->addWidget(printerLabel_, 1);
    choices->addWidget(pageLabel_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {previousButton_, nextButton_, zoomInButton_, zoomOutButton_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(printButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    SetTabOrder({tengwarBox_, textBox_, preview_, previousButton_, nextButton_, zoomInButton_,
                 zoomOutButton_, printButton_, closeButton_});
}

int PrintPreviewDialog::pageCount() const {
    return preview_->pageCount();
}

// The choice of parts changed: the pages are laid out again.
void PrintPreviewDialog::partsChanged() {
    drawing_ = std::make_unique<PagedDrawing>(PartsToPrint(settings_, tengwarCodes_, inputText_,
                                                           tengwarBox_->isChecked(),
                                                           textBox_->isChecked()),
                                              page_);
    printButton_->setEnabled(tengwarBox_->isChecked() || textBox_->isChecked());
    preview_->updatePreview();
}

void PrintPreviewDialog::paintPages(QPrinter* printer) {
    drawing_->drawPages(*printer);
}

void PrintPreviewDialog::showPageNumber() {
    pageLabel_->setText(
        QStringLiteral("Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
    previousButton_->setEnabled(preview_->currentPage() > 1);
    nextButton_->setEnabled(preview_->currentPage() < preview_->pageCount());
}

void PrintPreviewDialog::printClicked() {
    const DrawnParts parts = PartsToPrint(settings_, tengwarCodes_, inputText_,
                                          tengwarBox_->isChecked(), textBox_->isChecked());
    if (PrintParts(this, settings_, parts))
        accept();
}

void ShowPrintPreview(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                      const std::string& inputText) {
    PrintPreviewDialog dialog(settings, tengwarCodes, inputText, parent);
    dialog.exec();
}

} // namespace veldrask
