#include "settings/dialogs/frmMiljo.h"

#include "dialogs/CentreWindow.h"
#include "platform/WaitCursor.h"
#include "settings/Fonts.h"
#include "settings/SettingsFile.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

namespace veldrask {

namespace {

QString NotInstalledText(const QString& fontName) {
    return "The font " + fontName + " is not installed! Choose another font.";
}

} // namespace

frmMiljo::frmMiljo(Settings& settings, std::string iniFile, QWidget* parent)
    : FixedDialog(parent, 6495, 1695, TitleBar::None), settings_(settings),
      iniFile_(std::move(iniFile)) {
    setObjectName(QString::fromUtf8("frmMiljö"));
    BuildForm();
    ShowSettings();
}

void frmMiljo::BuildForm() {
    Label13 = Design(GlyphLabel(this, SettingsHeadingCodes), "Label13",
                     DesignTengwarFontOf(18, true), 120, 60, 6255, 555);
    Label13->setAlignment(Qt::AlignCenter);

    lblTextFont = TextLabel(this, "Text font:");
    lblTextFont->setObjectName("lblTextFont");
    lblTextFont->setFont(DesignTextFontOf(true));
    PlaceAutoSized(lblTextFont, 120, 900);
    cmbTextFont =
        Design(new QComboBox(this), "cmbTextFont", DesignTextFontOf(), 1140, 840, 2775, 300);
    cmbTextFont->setEditable(true);
    cmbTextFont->setInsertPolicy(QComboBox::NoInsert);
    cmbTextFont->setEditText(DesignTextFont);
    lblTextExempel = Design(TextLabel(this, "Text"), "lblTextExempel", DesignTextFontOf(true), 4080,
                            840, 915, 315);
    lblTextExempel->setFrameShape(QFrame::Box);
    lblTextExempel->setAlignment(Qt::AlignCenter);

    lblFontName = TextLabel(this, "Tengwar font:");
    lblFontName->setObjectName("lblFontName");
    lblFontName->setFont(DesignTextFontOf(true));
    PlaceAutoSized(lblFontName, 120, 1320);
    cmbTengwarFont =
        Design(new QComboBox(this), "cmbTengwarFont", DesignTextFontOf(), 1140, 1260, 2775, 300);
    cmbTengwarFont->setEditable(true);
    cmbTengwarFont->setInsertPolicy(QComboBox::NoInsert);
    cmbTengwarFont->setEditText(DesignTengwarFont);
    lblTengwarExempel = Design(GlyphLabel(this, TengwarSampleCodes), "lblTengwarExempel",
                               DesignTengwarFontOf(9.75, true), 4080, 1260, 915, 315);
    lblTengwarExempel->setFrameShape(QFrame::Box);
    lblTengwarExempel->setAlignment(Qt::AlignCenter);

    cmdOK = Design(new QPushButton("OK", this), "cmdOK", DesignTextFontOf(), 5100, 720, 1272, 372);
    cmdOK->setDefault(true);
    cmdAvbryt = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFontOf(true), 5100,
                       1140, 1272, 372);
    cmdAvbryt->setAutoDefault(false);

    setTabOrder(cmbTextFont, cmbTengwarFont);
    setTabOrder(cmbTengwarFont, cmdOK);
    setTabOrder(cmdOK, cmdAvbryt);

    connect(cmbTengwarFont, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { SetFontName(lblTengwarExempel, name); });
    connect(cmbTextFont, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        QFont font = lblTextExempel->font();
        font.setFamilies({name});
        font.setBold(false);
        font.setItalic(false);
        font.setStrikeOut(false);
        font.setUnderline(false);
        lblTextExempel->setFont(font);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmMiljo::cmdOK_Click);
    connect(cmdAvbryt, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMiljo::ShowSettings() {
    WaitCursor wait;
    CentreWindow(this);
    QStringList textFonts;
    for (const QString& name : InstalledFonts()) {
        if (std::ranges::find(KnownTengwarFonts, ToCp1252(name)) != KnownTengwarFonts.end())
            cmbTengwarFont->addItem(name);
        textFonts.append(name);
    }
    textFonts.sort(Qt::CaseInsensitive);
    cmbTextFont->addItems(textFonts);
    ApplyDialogFonts();
    cmbTextFont->setEditText(FromCp1252(settings_.TextFont));
    cmbTengwarFont->setEditText(FromCp1252(settings_.TengwarFont));
}

void frmMiljo::ApplyDialogFonts() {
    for (QWidget* control : {Label13, lblTengwarExempel})
        SetFontName(control, settings_.TengwarFont);
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblTextFont, lblFontName, lblTextExempel, cmbTextFont,
                                         cmbTengwarFont, cmdOK, cmdAvbryt})
        SetFontName(control, settings_.TextFont);
}

bool frmMiljo::TakeTengwarFont(bool save, std::vector<SettingKey>& keys) {
    const QString name = cmbTengwarFont->currentText();
    if (!IsInstalledFont(name)) {
        ShowExclamation(this, NotInstalledText(name));
        return false;
    }
    settings_.TengwarFont = ToCp1252(name);
    if (save)
        keys.push_back(SettingKey::TengwarFont);
    return true;
}

bool frmMiljo::TakeTextFont(bool save, std::vector<SettingKey>& keys) {
    const QString name = cmbTextFont->currentText();
    if (name.left(7).toLower() == "tengwar" &&
        !AskYesNo(this, "The chosen text font may cause funny results when used! Are you sure you "
                        "want to use " +
                            name + " as a text font?"))
        return false;
    if (!IsInstalledFont(name)) {
        ShowExclamation(this, NotInstalledText(name));
        return false;
    }
    settings_.TextFont = ToCp1252(name);
    if (save)
        keys.push_back(SettingKey::TextFont);
    return true;
}

bool frmMiljo::ApplySettings(bool save) {
    std::vector<SettingKey> keys;
    const bool complete = TakeTengwarFont(save, keys) && TakeTextFont(save, keys);
    // A font that passed its check stays stored even when the next step stops, so it is
    // written in either case.
    if (!keys.empty())
        if (const IniStatus status = WriteSettingKeys(iniFile_, settings_, keys); !status)
            ReportUnsavedSettings(this, status.message);
    return complete;
}

void frmMiljo::cmdOK_Click() {
    if (ApplySettings(true)) {
        accept();
        return;
    }
    cmbTextFont->setEditText(FromCp1252(settings_.TextFont));
}

} // namespace veldrask
