#include "settings/dialogs/FontsDialog.h"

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

FontsDialog::FontsDialog(Settings& settings, std::string iniFile, QWidget* parent)
    : SettingsDialog(settings, std::move(iniFile), parent, 6495, 1695, TitleBar::None) {
    setObjectName(QString::fromUtf8("frmMiljö"));
    buildForm();
    showSettings();
}

void FontsDialog::buildForm() {
    headingLabel_ = Design(GlyphLabel(this, SettingsHeadingCodes), "Label13",
                           DesignTengwarFont(18, true), {120, 60, 6255, 555});
    headingLabel_->setAlignment(Qt::AlignCenter);

    textFont_ = AddFontRow(this, {.captionName = "lblTextFont",
                                  .caption = "Text font:",
                                  .captionLeft = 120,
                                  .captionTop = 900,
                                  .boxName = "cmbTextFont",
                                  .box = {1140, 840, 2775, 300},
                                  .designFont = DefaultTextFont,
                                  .sampleName = "lblTextExempel",
                                  .sample = "Text",
                                  .sampleFont = DesignTextFont(true),
                                  .sampleStyle = SampleStyle::Plain,
                                  .samplePlace = {4080, 840, 915, 315}});
    tengwarFont_ = AddFontRow(this, {.captionName = "lblFontName",
                                     .caption = "Tengwar font:",
                                     .captionLeft = 120,
                                     .captionTop = 1320,
                                     .boxName = "cmbTengwarFont",
                                     .box = {1140, 1260, 2775, 300},
                                     .designFont = TengwarQuenyaFont,
                                     .sampleName = "lblTengwarExempel",
                                     .sample = TengwarSampleCodes,
                                     .sampleFont = DesignTengwarFont(9.75, true),
                                     .sampleStyle = SampleStyle::NameOnly,
                                     .samplePlace = {4080, 1260, 915, 315}});

    okButton_ =
        Design(new QPushButton("OK", this), "cmdOK", DesignTextFont(), {5100, 720, 1272, 372});
    okButton_->setDefault(true);
    cancelButton_ = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFont(true),
                           {5100, 1140, 1272, 372});
    cancelButton_->setAutoDefault(false);

    SetTabOrder({textFont_.box, tengwarFont_.box, okButton_, cancelButton_});

    connect(okButton_, &QPushButton::clicked, this, &FontsDialog::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void FontsDialog::showSettings() {
    WaitCursor wait;
    CentreWindow(this);
    QStringList textFonts;
    for (const QString& name : InstalledFonts()) {
        if (std::ranges::find(TengwarFonts, ToCp1252(name)) != TengwarFonts.end())
            tengwarFont_.box->addItem(name);
        textFonts.append(name);
    }
    textFonts.sort(Qt::CaseInsensitive);
    textFont_.box->addItems(textFonts);
    ApplyDialogFonts();
    textFont_.box->setEditText(FromCp1252(settings_.TextFont));
    tengwarFont_.box->setEditText(FromCp1252(settings_.TengwarFont));
}

void FontsDialog::ApplyDialogFonts() {
    for (QWidget* control : {headingLabel_, tengwarFont_.sample})
        SetFontName(control, settings_.TengwarFont);
    for (QWidget* control :
         std::initializer_list<QWidget*>{textFont_.caption, tengwarFont_.caption, textFont_.sample,
                                         textFont_.box, tengwarFont_.box, okButton_, cancelButton_})
        SetFontName(control, settings_.TextFont);
}

bool FontsDialog::takeTengwarFont(std::vector<SettingKey>& keys) {
    const QString name = tengwarFont_.box->currentText();
    if (!IsInstalledFont(name)) {
        ShowExclamation(this, NotInstalledText(name));
        return false;
    }
    settings_.TengwarFont = ToCp1252(name);
    keys.push_back(SettingKey::TengwarFont);
    return true;
}

bool FontsDialog::takeTextFont(std::vector<SettingKey>& keys) {
    const QString name = textFont_.box->currentText();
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
    keys.push_back(SettingKey::TextFont);
    return true;
}

bool FontsDialog::ApplySettings(bool save) {
    std::vector<SettingKey> keys; // the fonts stored
    const bool complete = takeTengwarFont(keys) && takeTextFont(keys);
    // A font that passed its check stays stored even when the next step stops, so it is
    // written in either case.
    if (keys.empty())
        return false;
    if (save)
        saveKeys(keys);
    emit settingsApplied();
    return complete;
}

void FontsDialog::okClicked() {
    if (ApplySettings(true)) {
        accept();
        return;
    }
    textFont_.box->setEditText(FromCp1252(settings_.TextFont));
}

} // namespace veldrask
