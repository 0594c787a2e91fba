#include "dialogs/AboutBox.h"

#include "dialogs/CentreWindow.h"
#include "platform/Text.h"
#include "settings/Settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldrask {

namespace {

// "Veldrask" in the codes of a Tengwar font, as the program's own Quenya-mode transcription
// writes it.
constexpr char TengwarTitle[] = "yFm7D8a";

QLabel* Label(QWidget* parent, const char* name, const QString& text, const QFont& font, int left,
              int top, int width, int height,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = Design(new QLabel(text, parent), name, font, left, top, width, height);
    label->setAlignment(alignment);
    return label;
}

} // namespace

AboutBox::AboutBox(const Settings& settings, QWidget* parent)
    : FixedDialog(parent, 3855, 3225, TitleBar::None) {
    setObjectName(QStringLiteral("frmOm"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    const QString arial = QStringLiteral("Arial");

    titleLabel_ =
        Label(this, "Label1", FromCp1252(TengwarTitle), DesignFont(DesignTengwarFont, 24, true), 0,
              60, 3855, 795, Qt::AlignHCenter | Qt::AlignTop);
    versionLabel_ =
        Label(this, "Label2",
              QStringLiteral("Veldrask\nversion 3.0\nLatin text in Tengwar\nFree software"),
              DesignFont(arial, 7.5, true), 120, 960, 1635, 1155);
    fontGroup_ = Design(new QGroupBox(QStringLiteral("Font:"), this), "frmFont",
                        DesignFont(DesignTextFont, 8.25, true), 1800, 900, 1935, 1755);
    sampleGlyph_ =
        Label(fontGroup_, "Label3", FromCp1252("\x80"), DesignFont(DesignTengwarFont, 60, false),
              60, 0, 1815, 1755, Qt::AlignCenter);
    okButton_ = Design(new QPushButton(QStringLiteral("OK"), this), "cmdOK",
                       DesignFont(DesignTextFont, 8.25, true), 1320, 2760, 1272, 372);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    editionLabel_ = Label(this, "Label4(1)", QStringLiteral("International version"),
                          DesignFont(arial, 5.25, true), 120, 2760, 1155, 315);
    builtWithLabel_ = Label(this, "Label4(0)", QStringLiteral("Made with Qt"),
                            DesignFont(arial, 5.25, true), 2640, 2760, 1155, 315);

    CentreWindow(this);
    for (QWidget* glyphs : std::initializer_list<QWidget*>{titleLabel_, sampleGlyph_})
        SetFontName(glyphs, settings.TengwarFont);
    for (QWidget* text : std::initializer_list<QWidget*>{versionLabel_, fontGroup_, okButton_})
        SetFontName(text, settings.TextFont);
    fontGroup_->setTitle(QStringLiteral("Font: ") + FromCp1252(settings.TengwarFont));
}

} // namespace veldrask
