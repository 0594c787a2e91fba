#include "settings/dialogs/TranscriptionSettingsDialog.h"

#include "dialogs/CentreWindow.h"
#include "platform/WaitCursor.h"
#include "settings/Fonts.h"
#include "settings/SettingsFile.h"
#include "settings/dialogs/AdvancedSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace veldrask {

TranscriptionSettingsDialog::TranscriptionSettingsDialog(Settings& settings, std::string iniFile,
                                                         QWidget* parent)
    : SettingsDialog(settings, std::move(iniFile), parent, 6495, 3735, TitleBar::None) {
    setObjectName("frmInst");
    buildForm();
    setUpTabOrder();
    showSettings();
}

void TranscriptionSettingsDialog::buildForm() {
    headingLabel_ = Design(GlyphLabel(this, SettingsHeadingCodes), "Label13",
                           DesignTengwarFont(18, true), {120, 60, 6255, 555});
    headingLabel_->setAlignment(Qt::AlignCenter);

    modeGroup_ = Design(new QGroupBox("&Mode", this), "frmMod", DesignTextFont(true),
                        {120, 660, 4875, 1035});
    quenyaOption_ = Design(new QRadioButton("&Quenya", modeGroup_), "optQuenya", DesignTextFont(),
                           {120, 300, 912, 252});
    quenyaOption_->setChecked(true);
    quenyaDescription_ = Design(TextLabel(modeGroup_, "Tehta above preceding consonant.", true),
                                "Label3", DesignTextFont(), {1080, 300, 975, 615});
    beleriandOption_ = Design(new QRadioButton("&Beleriand", modeGroup_), "optMoria",
                              DesignTextFont(), {2640, 300, 972, 252});
    beleriandDescription_ = Design(TextLabel(modeGroup_, "Separate vowel-tengwar.", true), "Label4",
                                   DesignTextFont(), {3720, 300, 1095, 630});

    tengwarFont_ = AddFontRow(this, {.captionName = "lblFontName",
                                     .caption = "Font name:",
                                     .captionLeft = 120,
                                     .captionTop = 1800,
                                     .boxName = "cmbTengwarFont",
                                     .box = {960, 1740, 2955, 300},
                                     .designFont = TengwarQuenyaFont,
                                     .sampleName = "lblExempel",
                                     .sample = TengwarSampleCodes,
                                     .sampleFont = DesignTengwarFont(9.75, true),
                                     .sampleStyle = SampleStyle::NameOnly,
                                     .samplePlace = {4080, 1740, 915, 315}});

    automaticBox_ = Design(new QCheckBox("Generate &automatically", this), "chkAutomatiskt",
                           DesignTextFont(true), {180, 2100, 1995, 255});
    dashFormatBox_ = Design(new QCheckBox("&Format", this), "chkFormateraStreck",
                            DesignTextFont(true), {2760, 2100, 795, 255});
    dashLabels_[0] = Design(GlyphLabel(this, "\\\\"), "Label10_0", DesignTengwarFont(10.5, true),
                            {3600, 2040, 255, 315});
    dashLabels_[2] =
        Design(TextLabel(this, "into"), "Label10_2", DesignTextFont(true), {3840, 2100, 315, 255});
    dashLabels_[1] = Design(GlyphLabel(this, "\xFC"), "Label10_1", DesignTengwarFont(10.5, true),
                            {4140, 2040, 255, 315});

    doublingGroup_ = Design(new QGroupBox("&Doubling-signs", this), "frmDubbTecken",
                            DesignTextFont(true), {120, 2400, 4875, 1215});
    // The sign glyphs follow three blanks; a width of 492 twips leaves no room for them beside
    // a radio indicator as wide as this platform's, so the buttons reach to the description.
    constexpr int SignOptionWidth = 720;
    firstSignStyleOption_ = Design(new QRadioButton("   P", doublingGroup_), "optDubb1",
                                   DesignTengwarFont(12, false), {120, 240, SignOptionWidth, 432});
    firstSignStyleOption_->setChecked(true);
    secondSignStyleOption_ = Design(new QRadioButton("   {", doublingGroup_), "optDubb2",
                                    DesignTengwarFont(12, false), {120, 720, SignOptionWidth, 336});
    doublingDescription_ = Design(TextLabel(doublingGroup_,
                                            "Used to imply double vowel (in Quenya-mode) and nasal "
                                            "combinations: mp, nt, nk.",
                                            true),
                                  "Label12", DesignTextFont(), {840, 300, 3615, 495});

    // Kept so that the setting survives a visit; no transcription rule reads it.
    numberSignsGroup_ = Design(new QGroupBox("&Number signs", this), "frmNumberSigns",
                               DesignTextFont(true), {2640, 2400, 2355, 1215});
    numberSignsGroup_->setVisible(false);
    decimalOption_ = Design(new QRadioButton("Decimal system", numberSignsGroup_),
                            "optDecimalSystem1", DesignTextFont(), {120, 300, 1575, 375});
    decimalOption_->setChecked(true);
    duodecimalOption_ = Design(new QRadioButton("Duodecimal system", numberSignsGroup_),
                               "optDecimalSystem2", DesignTextFont(), {120, 720, 1695, 375});

    okButton_ =
        Design(new QPushButton("OK", this), "cmdOK", DesignTextFont(), {5100, 720, 1272, 372});
    okButton_->setDefault(true);
    cancelButton_ = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFont(true),
                           {5100, 1140, 1272, 372});
    applyNowButton_ = Design(new QPushButton("Apply now", this), "cmdNu", DesignTextFont(true),
                             {5100, 1560, 1272, 372});
    advancedButton_ = Design(new QPushButton("Advanced...", this), "cmdAvancerat",
                             DesignTextFont(true), {5100, 3240, 1272, 372});
    for (QPushButton* button : {cancelButton_, applyNowButton_, advancedButton_})
        button->setAutoDefault(false);

    connect(quenyaDescription_, &ClickLabel::clicked, this, [this] {
        quenyaOption_->setChecked(true);
        quenyaOption_->setFocus(Qt::MouseFocusReason);
    });
    connect(beleriandDescription_, &ClickLabel::clicked, this, [this] {
        beleriandOption_->setChecked(true);
        beleriandOption_->setFocus(Qt::MouseFocusReason);
    });
    for (ClickLabel* label : dashLabels_)
        connect(label, &ClickLabel::clicked, this, [this] { ToggleFromLabel(dashFormatBox_); });
    connect(okButton_, &QPushButton::clicked, this, &TranscriptionSettingsDialog::okClicked);
    connect(applyNowButton_, &QPushButton::clicked, this, [this] { ApplySettings(false); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(advancedButton_, &QPushButton::clicked, this,
            &TranscriptionSettingsDialog::advancedClicked);
}

void TranscriptionSettingsDialog::setUpTabOrder() {
    SetTabOrder({quenyaOption_, beleriandOption_, tengwarFont_.box, automaticBox_, dashFormatBox_,
                 firstSignStyleOption_, secondSignStyleOption_, okButton_, cancelButton_,
                 applyNowButton_, advancedButton_});
    TabStopAtSelectedOption({quenyaOption_, beleriandOption_});
    TabStopAtSelectedOption({firstSignStyleOption_, secondSignStyleOption_});
    TabStopAtSelectedOption({decimalOption_, duodecimalOption_});
}

void TranscriptionSettingsDialog::showSettings() {
    WaitCursor wait;
    CentreWindow(this);
    (settings_.QuenyaMode ? quenyaOption_ : beleriandOption_)->setChecked(true);
    const QStringList installed = InstalledFonts();
    for (std::string_view font : TengwarFonts)
        if (installed.contains(FromCp1252(font)))
            tengwarFont_.box->addItem(FromCp1252(font));
    tengwarFont_.box->model()->sort(0);
    tengwarFont_.box->setEditText(FromCp1252(settings_.TengwarFont));
    automaticBox_->setChecked(settings_.Automatisk != 0);
    dashFormatBox_->setChecked(settings_.Talstreck != 0);
    (settings_.DubbleringsTecken == 0 ? firstSignStyleOption_ : secondSignStyleOption_)
        ->setChecked(true);
    (settings_.NummerTecken ? decimalOption_ : duodecimalOption_)->setChecked(true);
    ApplyDialogFonts();
}

void TranscriptionSettingsDialog::ApplyDialogFonts() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{headingLabel_, tengwarFont_.sample, firstSignStyleOption_,
                                         secondSignStyleOption_, dashLabels_[0], dashLabels_[1]})
        SetFontName(control, settings_.TengwarFont);
    for (QWidget* control : std::initializer_list<QWidget*>{
             modeGroup_, quenyaOption_, beleriandOption_, quenyaDescription_, beleriandDescription_,
             tengwarFont_.caption, tengwarFont_.box, doublingGroup_, doublingDescription_,
             okButton_, cancelButton_, applyNowButton_, advancedButton_, automaticBox_,
             dashFormatBox_, dashLabels_[2], numberSignsGroup_, decimalOption_, duodecimalOption_})
        SetFontName(control, settings_.TextFont);
}

bool TranscriptionSettingsDialog::ApplySettings(bool save) {
    const QString fontName = tengwarFont_.box->currentText();
    if (!IsInstalledFont(fontName)) {
        ShowExclamation(this, "The font " + fontName + " is not installed! Choose another font.");
        return false;
    }
    settings_.TengwarFont = ToCp1252(fontName);
    settings_.Automatisk = automaticBox_->isChecked() ? 1 : 0;
    settings_.Talstreck = dashFormatBox_->isChecked() ? 1 : 0;
    SetSignStyle(settings_, firstSignStyleOption_->isChecked() ? 0 : 1);
    settings_.NummerTecken = decimalOption_->isChecked() ? -1 : 0;
    settings_.QuenyaMode = quenyaOption_->isChecked() ? 1 : 0;

    if (save)
        saveKeys({SettingKey::TengwarFont, SettingKey::Automatisk, SettingKey::Talstreck,
                  SettingKey::DubbleringsTecken, SettingKey::NummerTecken, SettingKey::QuenyaMode});
    emit settingsApplied();
    return true;
}

void TranscriptionSettingsDialog::okClicked() {
    if (ApplySettings(true))
        accept();
}

void TranscriptionSettingsDialog::advancedClicked() {
    AdvancedSettingsDialog advanced(settings_, iniFile_, this);
    advanced.exec();
}

} // namespace veldrask
