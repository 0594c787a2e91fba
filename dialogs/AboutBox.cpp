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
constexpr std::string_view TengwarTitle = "yFm7D8a";
// The large sample glyph of the Tengwar font.
constexpr std::string_view SampleGlyph = "\x80";
// The small print keeps its own font.
constexpr std::string_view SmallPrintFont = "Arial";

QLabel* TextLabelAt(QWidget* parent, const char* name, const char* text, double points,
                    const TwipsRect& place) {
    return Design(TextLabel(parent, QString::fromUtf8(text)), name,
                  DesignFont(SmallPrintFont, points, true), place);
}

} // namespace

AboutBox::AboutBox(const Settings& settings, QWidget* parent)
    : FixedDialog(parent, 3855, 3225, TitleBar::None) {
    setObjectName(QStringLiteral("frmOm"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    titleLabel_ = Design(GlyphLabel(this, TengwarTitle), "Label1", DesignTengwarFont(24, true),
                         {0, 60, 3855, 795});
    titleLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    versionLabel_ =
        TextLabelAt(this, "Label2", "Veldrask\nversion 3.0\nLatin text in Tengwar\nFree software",
                    7.5, {120, 960, 1635, 1155});
    fontGroup_ = Design(new QGroupBox(QStringLiteral("Font:"), this), "frmFont",
                        DesignTextFont(true), {1800, 900, 1935, 1755});
    sampleGlyph_ = Design(GlyphLabel(fontGroup_, SampleGlyph), "Label3",
                          DesignTengwarFont(60, false), {60, 0, 1815, 1755});
    sampleGlyph_->setAlignment(Qt::AlignCenter);
    okButton_ = Design(new QPushButton(QStringLiteral("OK"), this), "cmdOK", DesignTextFont(true),
                       {1320, 2760, 1272, 372});
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    editionLabel_ =
        TextLabelAt(this, "Label4(1)", "International version", 5.25, {120, 2760, 1155, 315});
    builtWithLabel_ = TextLabelAt(this, "Label4(0)", "Made with Qt", 5.25, {2640, 2760, 1155, 315});

    CentreWindow(this);
    for (QWidget* glyphs : std::initializer_list<QWidget*>{titleLabel_, sampleGlyph_})
        SetFontName(glyphs, settings.TengwarFont);
    for (QWidget* text : std::initializer_list<QWidget*>{versionLabel_, fontGroup_, okButton_})
        SetFontName(text, settings.TextFont);
    fontGroup_->setTitle(QStringLiteral("Font: ") + FromCp1252(settings.TengwarFont));
}

} // namespace veldrask
