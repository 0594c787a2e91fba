#include "settings/dialogs/frmInst.h"

#include "dialogs/CentreWindow.h"
#include "mainwindow/Form1.h"
#include "platform/WaitCursor.h"
#include "settings/Fonts.h"
#include "settings/SettingsFile.h"
#include "settings/dialogs/frmAvancerat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace veldrask {

namespace {} // namespace

frmInst::frmInst(Settings& settings, std::string iniFile, Form1* mainWindow, QWidget* parent)
    : FixedDialog(parent, 6495, 3735, TitleBar::None), settings_(settings),
      iniFile_(std::move(iniFile)), mainWindow_(mainWindow) {
    setObjectName("frmInst");
    BuildForm();
    SetTabOrder();
    ShowSettings();
}

void frmInst::BuildForm() {
    Label13 = Design(GlyphLabel(this, SettingsHeadingCodes), "Label13",
                     DesignTengwarFontOf(18, true), 120, 60, 6255, 555);
    Label13->setAlignment(Qt::AlignCenter);

    frmMod = Design(new QGroupBox("&Mode", this), "frmMod", DesignTextFontOf(true), 120, 660, 4875,
                    1035);
    optQuenya = Design(new QRadioButton("&Quenya", frmMod), "optQuenya", DesignTextFontOf(), 120,
                       300, 912, 252);
    optQuenya->setChecked(true);
    Label3 = Design(TextLabel(frmMod, "Tehta above preceding consonant.", true), "Label3",
                    DesignTextFontOf(), 1080, 300, 975, 615);
    optMoria = Design(new QRadioButton("&Beleriand", frmMod), "optMoria", DesignTextFontOf(), 2640,
                      300, 972, 252);
    Label4 = Design(TextLabel(frmMod, "Separate vowel-tengwar.", true), "Label4",
                    DesignTextFontOf(), 3720, 300, 1095, 630);

    lblFontName = TextLabel(this, "Font name:");
    lblFontName->setObjectName("lblFontName");
    lblFontName->setFont(DesignTextFontOf(true));
    PlaceAutoSized(lblFontName, 120, 1800);
    cmbTengwarFont =
        Design(new QComboBox(this), "cmbTengwarFont", DesignTextFontOf(), 960, 1740, 2955, 300);
    cmbTengwarFont->setEditable(true);
    cmbTengwarFont->setInsertPolicy(QComboBox::NoInsert);
    cmbTengwarFont->setEditText(DesignTengwarFont);
    lblExempel = Design(GlyphLabel(this, TengwarSampleCodes), "lblExempel",
                        DesignTengwarFontOf(9.75, true), 4080, 1740, 915, 315);
    lblExempel->setFrameShape(QFrame::Box);
    lblExempel->setAlignment(Qt::AlignCenter);

    chkAutomatiskt = Design(new QCheckBox("Generate &automatically", this), "chkAutomatiskt",
                            DesignTextFontOf(true), 180, 2100, 1995, 255);
    chkFormateraStreck = Design(new QCheckBox("&Format", this), "chkFormateraStreck",
                                DesignTextFontOf(true), 2760, 2100, 795, 255);
    Label10[0] = Design(GlyphLabel(this, "\\\\"), "Label10_0", DesignTengwarFontOf(10.5, true),
                        3600, 2040, 255, 315);
    Label10[2] =
        Design(TextLabel(this, "into"), "Label10_2", DesignTextFontOf(true), 3840, 2100, 315, 255);
    Label10[1] = Design(GlyphLabel(this, "\xFC"), "Label10_1", DesignTengwarFontOf(10.5, true),
                        4140, 2040, 255, 315);

    frmDubbTecken = Design(new QGroupBox("&Doubling-signs", this), "frmDubbTecken",
                           DesignTextFontOf(true), 120, 2400, 4875, 1215);
    // The sign glyphs follow three blanks; the design's width leaves no room for them beside
    // a radio indicator as wide as this platform's, so the buttons reach to the description.
    constexpr int SignOptionWidth = 720;
    optDubb1 = Design(new QRadioButton("   P", frmDubbTecken), "optDubb1",
                      DesignTengwarFontOf(12, false), 120, 240, SignOptionWidth, 432);
    optDubb1->setChecked(true);
    optDubb2 = Design(new QRadioButton("   {", frmDubbTecken), "optDubb2",
                      DesignTengwarFontOf(12, false), 120, 720, SignOptionWidth, 336);
    Label12 = Design(TextLabel(frmDubbTecken,
                               "Used to imply double vowel (in Quenya-mode) and nasal "
                               "combinations: mp, nt, nk.",
                               true),
                     "Label12", DesignTextFontOf(), 840, 300, 3615, 495);

    // Kept so that the setting survives a visit; no transcription rule reads it.
    frmNumberSigns = Design(new QGroupBox("&Number signs", this), "frmNumberSigns",
                            DesignTextFontOf(true), 2640, 2400, 2355, 1215);
    frmNumberSigns->setVisible(false);
    optDecimalSystem1 = Design(new QRadioButton("Decimal system", frmNumberSigns),
                               "optDecimalSystem1", DesignTextFontOf(), 120, 300, 1575, 375);
    optDecimalSystem1->setChecked(true);
    optDecimalSystem2 = Design(new QRadioButton("Duodecimal system", frmNumberSigns),
                               "optDecimalSystem2", DesignTextFontOf(), 120, 720, 1695, 375);

    cmdOK = Design(new QPushButton("OK", this), "cmdOK", DesignTextFontOf(), 5100, 720, 1272, 372);
    cmdOK->setDefault(true);
    cmdAvbryt = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFontOf(true), 5100,
                       1140, 1272, 372);
    cmdNu = Design(new QPushButton("Apply now", this), "cmdNu", DesignTextFontOf(true), 5100, 1560,
                   1272, 372);
    cmdAvancerat = Design(new QPushButton("Advanced...", this), "cmdAvancerat",
                          DesignTextFontOf(true), 5100, 3240, 1272, 372);
    for (QPushButton* button : {cmdAvbryt, cmdNu, cmdAvancerat})
        button->setAutoDefault(false);

    connect(cmbTengwarFont, &QComboBox::currentTextChanged, this, &frmInst::ShowExample);
    connect(Label3, &ClickLabel::clicked, this, [this] {
        optQuenya->setChecked(true);
        optQuenya->setFocus(Qt::MouseFocusReason);
    });
    connect(Label4, &ClickLabel::clicked, this, [this] {
        optMoria->setChecked(true);
        optMoria->setFocus(Qt::MouseFocusReason);
    });
    for (ClickLabel* label : Label10)
        connect(label, &ClickLabel::clicked, this, [this] { ToggleFromLabel(chkFormateraStreck); });
    connect(cmdOK, &QPushButton::clicked, this, &frmInst::cmdOK_Click);
    connect(cmdNu, &QPushButton::clicked, this, [this] { ApplySettings(false); });
    connect(cmdAvbryt, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAvancerat, &QPushButton::clicked, this, &frmInst::cmdAvancerat_Click);
}

void frmInst::SetTabOrder() {
    QWidget* order[] = {optQuenya,          optMoria, cmbTengwarFont, chkAutomatiskt,
                        chkFormateraStreck, optDubb1, optDubb2,       cmdOK,
                        cmdAvbryt,          cmdNu,    cmdAvancerat};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmInst::ShowSettings() {
    WaitCursor wait;
    CentreWindow(this);
    (settings_.QuenyaMode ? optQuenya : optMoria)->setChecked(true);
    for (std::string_view font : KnownTengwarFonts)
        if (const QString name = FromCp1252(font); InstalledFonts().contains(name))
            cmbTengwarFont->addItem(name);
    cmbTengwarFont->model()->sort(0);
    cmbTengwarFont->setEditText(FromCp1252(settings_.TengwarFont));
    chkAutomatiskt->setChecked(settings_.Automatisk != 0);
    chkFormateraStreck->setChecked(settings_.Talstreck != 0);
    (settings_.DubbleringsTecken == 0 ? optDubb1 : optDubb2)->setChecked(true);
    (settings_.NummerTecken ? optDecimalSystem1 : optDecimalSystem2)->setChecked(true);
    ApplyDialogFonts();
}

void frmInst::ApplyDialogFonts() {
    for (QWidget* control : std::initializer_list<QWidget*>{Label13, lblExempel, optDubb1, optDubb2,
                                                            Label10[0], Label10[1]})
        SetFontName(control, settings_.TengwarFont);
    for (QWidget* control : std::initializer_list<QWidget*>{
             frmMod, optQuenya, optMoria, Label3, Label4, lblFontName, cmbTengwarFont,
             frmDubbTecken, Label12, cmdOK, cmdAvbryt, cmdNu, cmdAvancerat, chkAutomatiskt,
             chkFormateraStreck, Label10[2], frmNumberSigns, optDecimalSystem1, optDecimalSystem2})
        SetFontName(control, settings_.TextFont);
}

void frmInst::ShowExample(const QString& fontName) {
    SetFontName(lblExempel, fontName);
}

bool frmInst::ApplySettings(bool save) {
    const QString fontName = cmbTengwarFont->currentText();
    if (!IsInstalledFont(fontName)) {
        ShowExclamation(this, "The font " + fontName + " is not installed! Choose another font.");
        return false;
    }
    settings_.TengwarFont = ToCp1252(fontName);
    settings_.Automatisk = chkAutomatiskt->isChecked() ? 1 : 0;
    settings_.Talstreck = chkFormateraStreck->isChecked() ? 1 : 0;
    SetSignStyle(settings_, optDubb1->isChecked() ? 0 : 1);
    settings_.NummerTecken = optDecimalSystem1->isChecked() ? -1 : 0;
    settings_.QuenyaMode = optQuenya->isChecked() ? 1 : 0;

    if (save) {
        const IniStatus status = WriteSettingKeys(
            iniFile_, settings_,
            {SettingKey::TengwarFont, SettingKey::Automatisk, SettingKey::Talstreck,
             SettingKey::DubbleringsTecken, SettingKey::NummerTecken, SettingKey::QuenyaMode});
        if (!status)
            ReportUnsavedSettings(this, status.message);
    }

    if (mainWindow_) {
        mainWindow_->SetGenerateButtonVisible(settings_.Automatisk == 0);
        mainWindow_->PressGenerateButton();
    }
    return true;
}

void frmInst::cmdOK_Click() {
    if (ApplySettings(true))
        accept();
}

void frmInst::cmdAvancerat_Click() {
    frmAvancerat advanced(settings_, iniFile_, this);
    advanced.exec();
}

} // namespace veldrask
