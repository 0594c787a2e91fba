#include "dialogs/frmOm.h"

#include "dialogs/CentreWindow.h"
#include "mainwindow/AppState.h"
#include "mainwindow/DialogHooks.h"
#include "mainwindow/Form1.h"
#include "platform/Text.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldrask {

namespace {

// "Veldrask" in the codes of a Tengwar font, as the program's own Quenya-mode transcription
// writes it.
constexpr char TengwarTitle[] = "yFm7D8a";

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                 TwipsToPixelsY(height));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  QRect geometry, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QFont Font(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmOm::frmOm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmOm"));
    setWindowTitle(QString());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFixedSize(TwipsToPixelsX(3855), TwipsToPixelsY(3225));

    const QString tengwarFont = FromCp1252(App().settings.TengwarFont);
    const QString textFont = FromCp1252(App().settings.TextFont);
    const QString arial = QStringLiteral("Arial");

    Label1 = MakeLabel(this, "Label1", FromCp1252(TengwarTitle), Font(tengwarFont, 24, true),
                       TwipsRect(0, 60, 3855, 795), Qt::AlignHCenter | Qt::AlignTop);
    Label2 = MakeLabel(this, "Label2",
                       QStringLiteral("Veldrask\nversion 3.0\nLatin text in Tengwar\n"
                                      "Free software"),
                       Font(textFont, 7.5, true), TwipsRect(120, 960, 1635, 1155));

    frmFont = new QGroupBox(QStringLiteral("Font: ") + tengwarFont, this);
    frmFont->setObjectName(QStringLiteral("frmFont"));
    frmFont->setFont(Font(textFont, 8.25, true));
    frmFont->setGeometry(TwipsRect(1800, 900, 1935, 1755));
    Label3 = MakeLabel(frmFont, "Label3", FromCp1252("\x80"), Font(tengwarFont, 60, false),
                       TwipsRect(60, 0, 1815, 1755), Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(Font(textFont, 8.25, true));
    cmdOK->setGeometry(TwipsRect(1320, 2760, 1272, 372));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    Label4_1 = MakeLabel(this, "Label4(1)", QStringLiteral("International version"),
                         Font(arial, 5.25, true), TwipsRect(120, 2760, 1155, 315));
    Label4_0 = MakeLabel(this, "Label4(0)", QStringLiteral("Made with Qt"), Font(arial, 5.25, true),
                         TwipsRect(2640, 2760, 1155, 315));

    CentreWindow(this);
}

void OpenAboutBox(Form1& owner) {
    frmOm about(&owner);
    about.exec();
}

} // namespace veldrask
