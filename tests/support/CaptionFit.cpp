#include "support/CaptionFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace veldrask::test {

namespace {

// What a caption needs and where it is drawn, in the control's own coordinates.
struct CaptionSpace {
    QString text;
    QSize needed;
    QRect available;
};

QString Misfit(const QWidget* control, const CaptionSpace& space, const QString& why) {
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6%7")
        .arg(control->objectName(), space.text)
        .arg(space.needed.width())
        .arg(space.needed.height())
        .arg(space.available.width())
        .arg(space.available.height())
        .arg(why.isEmpty() ? QString() : QStringLiteral(", ") + why);
}

// The room QLabel draws its text in: the contents, less the margin and the indent a framed
// label keeps on its aligned side.
CaptionSpace LabelSpace(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(u'x') / 2;
    if (indent > 0 && label->alignment() & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (indent > 0 && label->alignment() & Qt::AlignRight)
        room.setRight(room.right() - indent);
    const int flags = (label->buddy() ? Qt::TextShowMnemonic : 0) |
                      (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QSize needed =
        label->wordWrap()
            ? metrics.boundingRect(room, int(label->alignment()) | flags, label->text()).size()
            : metrics.size(flags, label->text());
    return {label->text(), needed, room};
}

CaptionSpace ButtonSpace(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return {button->text(), button->fontMetrics().size(Qt::TextShowMnemonic, button->text()),
            room};
}

// A group box's title runs from where the style puts it to the frame's right edge.
CaptionSpace TitleSpace(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const int frame = group->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, group);
    const QRect room(label.left(), label.top(), group->width() - frame - label.left(),
                     label.height());
    return {group->title(), group->fontMetrics().size(Qt::TextShowMnemonic, group->title()), room};
}

// A label's text must not lie under a control stacked above it, as a label sized to its text
// does when its caption runs into the box beside it.
QString CoveringSibling(const QLabel* label, const CaptionSpace& space) {
    const QRect text =
        QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                            space.needed.boundedTo(space.available.size()), space.available)
            .translated(label->pos());
    const QObjectList& siblings = label->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(label->window()) &&
            sibling->geometry().intersects(text))
            return sibling->objectName();
    }
    return {};
}

bool Fits(const CaptionSpace& space) {
    return space.needed.width() <= space.available.width() &&
           space.needed.height() <= space.available.height();
}

} // namespace

QStringList CaptionsThatDoNotFit(const QWidget* window) {
    QStringList misfits;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->text().isEmpty())
                continue;
            const CaptionSpace space = LabelSpace(label);
            if (!Fits(space))
                misfits << Misfit(control, space, {});
            else if (const QString cover = CoveringSibling(label, space); !cover.isEmpty())
                misfits << Misfit(control, space, QStringLiteral("under ") + cover);
        } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (const CaptionSpace space = ButtonSpace(button); !Fits(space))
                misfits << Misfit(control, space, {});
        } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
            if (const CaptionSpace space = TitleSpace(group); !group->title().isEmpty() &&
                                                              !Fits(space))
                misfits << Misfit(control, space, {});
        }
    }
    return misfits;
}

} // namespace veldrask::test
