#include "settings/dialogs/DialogForm.h"

#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "settings/Fonts.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>

namespace veldrask {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

namespace {

Qt::WindowFlags FlagsFor(TitleBar titleBar) {
    if (titleBar == TitleBar::None)
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

FixedDialog::FixedDialog(QWidget* parent, int clientWidthTwips, int clientHeightTwips,
                         TitleBar titleBar)
    : QDialog(parent, FlagsFor(titleBar)), titleBar_(titleBar) {
    setModal(true);
    setWindowTitle(QString());
    setFixedSize(TwipsToPixelsX(clientWidthTwips), TwipsToPixelsY(clientHeightTwips));
}

void FixedDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (titleBar_ != TitleBar::None)
        return;
    // Without a title bar the window manager draws no border, so the fixed double frame is ours.
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawRect(outer);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawRect(outer.adjusted(3, 3, -3, -3));
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                         TwipsToPixelsY(height));
}

void PlaceAutoSized(QLabel* label, int left, int top) {
    label->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    label->setProperty("autoSized", true);
    label->adjustSize();
}

QFont DesignFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void SetFontName(QWidget* control, const QString& family) {
    QFont font = control->font();
    font.setFamilies({family});
    control->setFont(font);
    if (auto* label = qobject_cast<QLabel*>(control);
        label && label->property("autoSized").toBool())
        label->adjustSize();
}

void SetFontName(QWidget* control, const std::string& family) {
    SetFontName(control, FromCp1252(family));
}

ClickLabel* TextLabel(QWidget* parent, const QString& caption, bool wrap) {
    auto* label = new ClickLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

ClickLabel* GlyphLabel(QWidget* parent, std::string_view codes) {
    auto* label = new ClickLabel(FromCp1252(codes), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void ShowExclamation(QWidget* parent, const QString& text) {
    MessageBox::show(parent, text);
}

bool AskYesNo(QWidget* parent, const QString& text) {
    return MessageBox::show(parent, text, MessageBox::DefaultTitle, MessageBox::Buttons::YesNo,
                            MessageBox::Icon::Exclamation) == MessageBox::Answer::Yes;
}

QStringList InstalledFonts() {
    QStringList names;
    for (const std::string& name : InstalledFontNames())
        names.append(FromCp1252(name));
    return names;
}

bool IsInstalledFont(const QString& name) {
    return IsFontInstalled(InstalledFontNames(), ToCp1252(name));
}

void ToggleFromLabel(QCheckBox* box) {
    if (!box->isEnabled())
        return;
    box->setFocus(Qt::MouseFocusReason);
    box->setChecked(box->checkState() != Qt::Checked);
}

} // namespace veldrask
