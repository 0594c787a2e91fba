#include "dialogs/DialogKit.h"

#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/WindowTitle.h"
#include "settings/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>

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
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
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

// The caption is empty for the window manager too, which would otherwise show the program's name.
void FixedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ClearWindowTitle(this);
}

void PlaceTwips(QWidget* control, const TwipsRect& place) {
    control->setGeometry(TwipsToPixelsX(place.left), TwipsToPixelsY(place.top),
                         TwipsToPixelsX(place.width), TwipsToPixelsY(place.height));
}

void PlaceAutoSized(QLabel* label, int left, int top) {
    label->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    label->setProperty("autoSized", true);
    label->adjustSize();
}

void SetTabOrder(const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TabStopAtSelectedOption(const std::vector<QRadioButton*>& group) {
    auto follow = [group] {
        const bool anySelected = std::ranges::any_of(
            group, [](const QRadioButton* option) { return option->isChecked(); });
        for (QRadioButton* option : group)
            option->setFocusPolicy(option->isChecked() || !anySelected ? Qt::StrongFocus
                                                                       : Qt::ClickFocus);
    };
    for (QRadioButton* option : group)
        QObject::connect(option, &QRadioButton::toggled, option, follow);
    follow();
}

QFont DesignFont(std::string_view family, double points, bool bold) {
    QFont font(FromCp1252(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont DesignTextFont(bool bold) {
    return DesignFont(DefaultTextFont, TextPoints, bold);
}

QFont DesignTengwarFont(double points, bool bold) {
    return DesignFont(TengwarQuenyaFont, points, bold);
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

FontRow AddFontRow(QWidget* parent, const FontRowDesign& design) {
    FontRow row;
    row.caption = TextLabel(parent, QString::fromUtf8(design.caption));
    row.caption->setObjectName(QString::fromUtf8(design.captionName));
    row.caption->setFont(DesignTextFont(true));
    PlaceAutoSized(row.caption, design.captionLeft, design.captionTop);

    row.box = Design(new QComboBox(parent), design.boxName, DesignTextFont(), design.box);
    row.box->setEditable(true);
    row.box->setInsertPolicy(QComboBox::NoInsert);
    // A typed name is kept as typed: the completer would change its letter case on Enter.
    row.box->setCompleter(nullptr);
    row.box->setEditText(FromCp1252(design.designFont));

    row.sample = Design(GlyphLabel(parent, design.sample), design.sampleName, design.sampleFont,
                        design.samplePlace);
    row.sample->setFrameShape(QFrame::Box);
    row.sample->setAlignment(Qt::AlignCenter);
    QObject::connect(row.box, &QComboBox::currentTextChanged, row.sample,
                     [sample = row.sample, style = design.sampleStyle](const QString& name) {
                         // A name half typed or misspelt would show the glyph codes as
                         // letters in a fallback font: the sample keeps its last font.
                         if (!IsInstalledFont(name))
                             return;
                         if (style == SampleStyle::NameOnly) {
                             SetFontName(sample, name);
                             return;
                         }
                         QFont font = sample->font();
                         font.setFamilies({name});
                         font.setBold(false);
                         font.setItalic(false);
                         font.setStrikeOut(false);
                         font.setUnderline(false);
                         sample->setFont(font);
                     });
    return row;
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
