#include "settings/dialogs/FontsDialog.h"

#include "dialogs/CentreWindow.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsFile.h"

#include <QComboBox>
#include <QPushButton>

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
                           DesignTengwarFontOf(18, true), 120, 60, 6255, 555);
    headingLabel_->setAlignment(Qt::AlignCenter);

    textFontLabel_ = TextLabel(this, "Text font:");
    textFontLabel_->setObjectName("lblTextFont");
    textFontLabel_->setFont(DesignTextFontOf(true));
    PlaceAutoSized(textFontLabel_, 120, 900);
    textFontBox_ =
        Design(new QComboBox(this), "cmbTextFont", DesignTextFontOf(), 1140, 840, 2775, 300);
    textFontBox_->setEditable(true);
    textFontBox_->setInsertPolicy(QComboBox::NoInsert);
    textFontBox_->setEditText(DesignTextFont);
    textSample_ = Design(TextLabel(this, "Text"), "lblTextExempel", DesignTextFontOf(true), 4080,
                         840, 915, 315);
    textSample_->setFrameShape(QFrame::Box);
    textSample_->setAlignment(Qt::AlignCenter);

    tengwarFontLabel_ = TextLabel(this, "Tengwar font:");
    tengwarFontLabel_->setObjectName("lblFontName");
    tengwarFontLabel_->setFont(DesignTextFontOf(true));
    PlaceAutoSized(tengwarFontLabel_, 120, 1320);
    tengwarFontBox_ =
        Design(new QComboBox(this), "cmbTengwarFont", DesignTextFontOf(), 1140, 1260, 2775, 300);
    tengwarFontBox_->setEditable(true);
    tengwarFontBox_->setInsertPolicy(QComboBox::NoInsert);
    tengwarFontBox_->setEditText(DesignTengwarFont);
    tengwarSample_ = Design(GlyphLabel(this, TengwarSampleCodes), "lblTengwarExempel",
                            DesignTengwarFontOf(9.75, true), 4080, 1260, 915, 315);
    tengwarSample_->setFrameShape(QFrame::Box);
    tengwarSample_->setAlignment(Qt::AlignCenter);

    okButton_ =
        Design(new QPushButton("OK", this), "cmdOK", DesignTextFontOf(), 5100, 720, 1272, 372);
    okButton_->setDefault(true);
    cancelButton_ = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFontOf(true),
                           5100, 1140, 1272, 372);
    cancelButton_->setAutoDefault(false);

    setTabOrder(textFontBox_, tengwarFontBox_);
    setTabOrder(tengwarFontBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    connect(tengwarFontBox_, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { SetFontName(tengwarSample_, name); });
    connect(textFontBox_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        QFont font = textSample_->font();
        font.setFamilies({name});
        font.setBold(false);
        font.setItalic(false);
        font.setStrikeOut(false);
        font.setUnderline(false);
        textSample_->setFont(font);
    });
    connect(okButton_, &QPushButton::clicked, this, &FontsDialog::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void FontsDialog::showSettings() {
    WaitCursor wait;
    CentreWindow(this);
    QStringList textFonts;
    for (const QString& name : InstalledFonts()) {
        if (name == "Tengwar Quenya" || name == "Tengwar Sindarin")
            tengwarFontBox_->addItem(name);
        textFonts.append(name);
    }
    textFonts.sort(Qt::CaseInsensitive);
    textFontBox_->addItems(textFonts);
    ApplyDialogFonts();
    textFontBox_->setEditText(FromCp1252(settings_.TextFont));
    tengwarFontBox_->setEditText(FromCp1252(settings_.TengwarFont));
}

void FontsDialog::ApplyDialogFonts() {
    for (QWidget* control : {headingLabel_, tengwarSample_})
        SetFontName(control, settings_.TengwarFont);
    for (QWidget* control :
         std::initializer_list<QWidget*>{textFontLabel_, tengwarFontLabel_, textSample_,
                                         textFontBox_, tengwarFontBox_, okButton_, cancelButton_})
        SetFontName(control, settings_.TextFont);
}

bool FontsDialog::takeTengwarFont(std::vector<SettingKey>& keys) {
    const QString name = tengwarFontBox_->currentText();
    if (!IsInstalledFont(name)) {
        ShowExclamation(this, NotInstalledText(name));
        return false;
    }
    settings_.TengwarFont = ToCp1252(name);
    keys.push_back(SettingKey::TengwarFont);
    return true;
}

bool FontsDialog::takeTextFont(std::vector<SettingKey>& keys) {
    const QString name = textFontBox_->currentText();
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
    textFontBox_->setEditText(FromCp1252(settings_.TextFont));
}

} // namespace veldrask
