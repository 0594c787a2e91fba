#include "settings/dialogs/AdvancedSettingsDialog.h"

#include "dialogs/CentreWindow.h"
#include "platform/WaitCursor.h"
#include "settings/Fonts.h"
#include "settings/SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace veldrask {

// One option of an H, HW or R group: the tengwa it stands for, as a glyph.
struct OptionDesign {
    const char* name;
    const char* glyph;
    std::string_view font;
    TwipsRect place; // in the group
};

// An H, HW or R group and the settings it edits. The glyph after "into" is the tengwa that the
// format mark produces: always the second option's.
struct FormatRowDesign {
    const char* groupName;
    const char* caption;
    TwipsRect group;
    OptionDesign first;
    OptionDesign second;
    const char* formatName;
    const char* markName;
    const char* intoName;
    const char* glyphName;
    int glyphWidth;
    int16_t Settings::*tengwa; // 1: the first option, 2: the second
    int16_t Settings::*formatting;
    std::string Settings::*mark;
    SettingKey tengwaKey, formattingKey, markKey;
};

namespace {

constexpr std::string_view HeadingCodes = "\x60"
                                          "C2yD581 iF1\xEFGb+-\\";
constexpr int MarkLength = 3;
// The size of every glyph that stands for a tengwa.
constexpr double GlyphPoints = 12;

const FormatRowDesign HRow = {
    .groupName = "frmHTecken",
    .caption = "&H-tengwar",
    .group = {120, 1620, 2475, 1095},
    .first = {.name = "optH1",
              .glyph = "9",
              .font = TengwarQuenyaFont,
              .place = {120, 240, 432, 432}},
    .second = {.name = "optH2",
               .glyph = "\x81",
               .font = TengwarSindarinFont,
               .place = {120, 600, 432, 435}},
    .formatName = "chkHKonvertera",
    .markName = "txtHH",
    .intoName = "Label12_0",
    .glyphName = "Label12_1",
    .glyphWidth = 195,
    .tengwa = &Settings::HTengwa,
    .formatting = &Settings::HLetFormatera,
    .mark = &Settings::FormateraH,
    .tengwaKey = SettingKey::HTengwa,
    .formattingKey = SettingKey::HLetFormatera,
    .markKey = SettingKey::FormateraH,
};
const FormatRowDesign HWRow = {
    .groupName = "frmHWTecken",
    .caption = "&HW-tengwar",
    .group = {2640, 1620, 2595, 1095},
    .first = {.name = "optHW1",
              .glyph = "c",
              .font = TengwarQuenyaFont,
              .place = {120, 240, 432, 432}},
    .second = {.name = "optHW2",
               .glyph = "o",
               .font = TengwarQuenyaFont,
               .place = {120, 600, 555, 435}},
    .formatName = "chkHWKonvertera",
    .markName = "txtHW",
    .intoName = "Label15_0",
    .glyphName = "Label15_1",
    .glyphWidth = 255,
    .tengwa = &Settings::HWTengwa,
    .formatting = &Settings::HWLetFormatera,
    .mark = &Settings::FormateraHW,
    .tengwaKey = SettingKey::HWTengwa,
    .formattingKey = SettingKey::HWLetFormatera,
    .markKey = SettingKey::FormateraHW,
};
const FormatRowDesign RRow = {
    .groupName = "frmRTecken",
    .caption = "&R-tengwar",
    .group = {120, 2760, 2475, 1155},
    .first = {.name = "optR1",
              .glyph = "7",
              .font = TengwarQuenyaFont,
              .place = {120, 240, 432, 432}},
    .second = {.name = "optR2",
               .glyph = "6",
               .font = TengwarQuenyaFont,
               .place = {120, 660, 435, 360}},
    .formatName = "chkRKonvertera",
    .markName = "txtRR",
    .intoName = "Label11_1",
    .glyphName = "Label11_0",
    .glyphWidth = 195,
    .tengwa = &Settings::RTengwa,
    .formatting = &Settings::RLetFormatera,
    .mark = &Settings::FormateraR,
    .tengwaKey = SettingKey::RTengwa,
    .formattingKey = SettingKey::RLetFormatera,
    .markKey = SettingKey::FormateraR,
};

// One vowel of the Tehtar group: its letter over its list of tehta shapes. The y list has no
// letter; the "Y" check box before it stands for one.
struct VowelColumn {
    Vowel vowel;
    SettingKey key;
    const char* letter;
    int letterLeft;
    int listLeft;
};

constexpr VowelColumn VowelColumns[] = {
    {.vowel = Vowel::A,
     .key = SettingKey::TehtaA,
     .letter = "A",
     .letterLeft = 120,
     .listLeft = 300},
    {.vowel = Vowel::E,
     .key = SettingKey::TehtaE,
     .letter = "E",
     .letterLeft = 900,
     .listLeft = 1080},
    {.vowel = Vowel::I,
     .key = SettingKey::TehtaI,
     .letter = "I",
     .letterLeft = 1680,
     .listLeft = 1800},
    {.vowel = Vowel::O,
     .key = SettingKey::TehtaO,
     .letter = "O",
     .letterLeft = 2400,
     .listLeft = 2580},
    {.vowel = Vowel::U,
     .key = SettingKey::TehtaU,
     .letter = "U",
     .letterLeft = 3180,
     .listLeft = 3360},
    {.vowel = Vowel::Y,
     .key = SettingKey::TehtaY,
     .letter = nullptr,
     .letterLeft = 0,
     .listLeft = 4380},
};
constexpr std::size_t YList = 5;

// One box of the Additional tengwar group, after the glyph of the tengwa it defines.
struct AdditionalBox {
    const char* glyph;
    int left, top; // of the glyph
    std::string Settings::*text;
    SettingKey key;
};

// Each glyph is 315 x 435 twips; its box follows 300 twips to its right and 60 lower.
constexpr int AdditionalGlyphWidth = 315;
constexpr int AdditionalGlyphHeight = 435;
constexpr TwipsRect BoxAfterGlyph = {.left = 300, .top = 60, .width = 432, .height = 288};

// A1 to A4, then B1 to B4; "the" in B1 and "of" in B2 make the "of the" sign.
constexpr AdditionalBox AdditionalBoxes[] = {
    {.glyph = "!", .left = 180, .top = 300, .text = &Settings::ATA1, .key = SettingKey::ATA1},
    {.glyph = "Q", .left = 1020, .top = 300, .text = &Settings::ATA2, .key = SettingKey::ATA2},
    {.glyph = "A", .left = 1860, .top = 300, .text = &Settings::ATA3, .key = SettingKey::ATA3},
    {.glyph = "Z", .left = 2700, .top = 300, .text = &Settings::ATA4, .key = SettingKey::ATA4},
    {.glyph = "@", .left = 180, .top = 840, .text = &Settings::ATB1, .key = SettingKey::ATB1},
    {.glyph = "W", .left = 1020, .top = 840, .text = &Settings::ATB2, .key = SettingKey::ATB2},
    {.glyph = "S", .left = 1860, .top = 840, .text = &Settings::ATB3, .key = SettingKey::ATB3},
    {.glyph = "X", .left = 2700, .top = 840, .text = &Settings::ATB4, .key = SettingKey::ATB4},
};
constexpr std::size_t BoxesPerRow = 4;
constexpr std::size_t B1 = 4, B2 = 5;

QString Name(const char* stem, std::size_t index) {
    return QString::fromUtf8(stem) + QString::number(index);
}

QLineEdit* MarkBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(MarkLength);
    return box;
}

// Shows a stored text whole: only what is typed is held to the limit, so a longer value from
// a hand-edited settings file survives a visit of the dialog.
void ShowMark(QLineEdit* box, const std::string& text) {
    const QString shown = FromCp1252(text);
    box->setMaxLength(std::max<int>(MarkLength, shown.size()));
    box->setText(shown);
}

} // namespace

AdvancedSettingsDialog::AdvancedSettingsDialog(Settings& settings, std::string iniFile,
                                               QWidget* parent)
    : SettingsDialog(settings, std::move(iniFile), parent, 6735, 5550, TitleBar::ControlMenu) {
    setObjectName("frmAvancerat");
    buildForm();
    setUpTabOrder();
    showSettings();
}

void AdvancedSettingsDialog::buildForm() {
    headingLabel_ = Design(GlyphLabel(this, HeadingCodes), "Label13", DesignTengwarFont(18, true),
                           {120, 60, 6495, 555});
    headingLabel_->setAlignment(Qt::AlignCenter);
    buildTehtar();
    hRow_ = buildFormatRow(HRow);
    hwRow_ = buildFormatRow(HWRow);
    rRow_ = buildFormatRow(RRow);
    connect(rRow_.firstOption, &QRadioButton::toggled, rRow_.formatBox, &QWidget::setEnabled);
    buildSTengwar();
    buildAdditionalTengwar();

    okButton_ =
        Design(new QPushButton("OK", this), "cmdOK", DesignTextFont(), {5340, 720, 1272, 372});
    okButton_->setDefault(true);
    cancelButton_ = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFont(true),
                           {5340, 1140, 1272, 372});
    cancelButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &AdvancedSettingsDialog::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void AdvancedSettingsDialog::buildTehtar() {
    tehtarGroup_ = Design(new QGroupBox("&Tehtar", this), "frmTehtar", DesignTextFont(true),
                          {120, 660, 5115, 915});
    for (std::size_t i = 0; i < vowelLabels_.size(); ++i)
        vowelLabels_[i] =
            Design(TextLabel(tehtarGroup_, VowelColumns[i].letter), Name("Label", 5 + i).toUtf8(),
                   DesignTextFont(), {VowelColumns[i].letterLeft, 360, 135, 195});
    for (std::size_t i = 0; i < tehtaLists_.size(); ++i) {
        tehtaLists_[i] =
            Design(new QComboBox(tehtarGroup_), Name("cmdTehta_", i).toUtf8(),
                   DesignTengwarFont(GlyphPoints), {VowelColumns[i].listLeft, 240, 495, 480});
        tehtaLists_[i]->resize(tehtaLists_[i]->width(), tehtaLists_[i]->sizeHint().height());
    }
    yTehtaBox_ = Design(new QCheckBox("Y", tehtarGroup_), "chkYTehta", DesignTextFont(),
                        {3900, 300, 435, 315});
    tehtaLists_[YList]->setEnabled(false);
    connect(yTehtaBox_, &QCheckBox::toggled, tehtaLists_[YList], &QWidget::setEnabled);
}

AdvancedSettingsDialog::FormatRow
AdvancedSettingsDialog::buildFormatRow(const FormatRowDesign& design) {
    FormatRow row{.design = &design};
    row.group = Design(new QGroupBox(design.caption, this), design.groupName, DesignTextFont(true),
                       design.group);
    auto option = [&row](const OptionDesign& option) {
        return Design(new QRadioButton(FromCp1252(option.glyph), row.group), option.name,
                      DesignFont(option.font, GlyphPoints, false), option.place);
    };
    row.firstOption = option(design.first);
    row.firstOption->setChecked(true);
    row.secondOption = option(design.second);
    row.formatBox = Design(new QCheckBox("Format", row.group), design.formatName, DesignTextFont(),
                           {660, 300, 795, 315});
    row.markBox =
        Design(MarkBox(row.group), design.markName, DesignTextFont(), {1500, 300, 432, 288});
    row.markBox->setEnabled(false);
    row.intoLabel = Design(TextLabel(row.group, "into"), design.intoName, DesignTextFont(),
                           {1980, 360, 255, 255});
    row.glyphLabel = Design(GlyphLabel(row.group, design.second.glyph), design.glyphName,
                            DesignTengwarFont(GlyphPoints), {2280, 300, design.glyphWidth, 315});
    connect(row.formatBox, &QCheckBox::toggled, row.markBox, &QWidget::setEnabled);
    for (ClickLabel* label : {row.intoLabel, row.glyphLabel})
        connect(label, &ClickLabel::clicked, this, [box = row.formatBox] { ToggleFromLabel(box); });
    return row;
}

void AdvancedSettingsDialog::buildSTengwar() {
    sGroup_ = Design(new QGroupBox("&S-tengwar", this), "frmSTecken", DesignTextFont(true),
                     {2640, 2760, 2595, 1155});
    ssSignBox_ = Design(new QCheckBox("k", sGroup_), "chkDubbZ", DesignTengwarFont(GlyphPoints),
                        {120, 240, 495, 495});
    ssLabel_ = TextLabel(sGroup_, "for ss");
    ssLabel_->setObjectName("Label14");
    ssLabel_->setFont(DesignTextFont());
    PlaceAutoSized(ssLabel_, 660, 420);
    connect(ssLabel_, &ClickLabel::clicked, this, [this] { ToggleFromLabel(ssSignBox_); });
    sCurlBox_ = Design(new QCheckBox("S-curl at end of words", sGroup_), "chkSKrok",
                       DesignTextFont(), {120, 720, 1875, 255});
    sCurlBox_->setChecked(true);
    // A hand-edited value shows the grey state; a click leaves it for good.
    connect(sCurlBox_, &QCheckBox::clicked, sCurlBox_,
            [box = sCurlBox_] { box->setTristate(false); });
}

void AdvancedSettingsDialog::buildAdditionalTengwar() {
    additionalGroup_ = Design(new QGroupBox("&Additional tengwar", this), "Frame1",
                              DesignTextFont(true), {120, 3960, 5115, 1515});
    auto addBox = [this](std::size_t i) {
        const AdditionalBox& box = AdditionalBoxes[i];
        const bool rowA = i < BoxesPerRow;
        const std::size_t number = i % BoxesPerRow + 1;
        additionalLabels_[i] =
            Design(GlyphLabel(additionalGroup_, box.glyph),
                   Name(rowA ? "lblAddTengA" : "lblAddTengB", number).toUtf8(),
                   DesignTengwarFont(GlyphPoints),
                   {box.left, box.top, AdditionalGlyphWidth, AdditionalGlyphHeight});
        additionalBoxes_[i] =
            Design(MarkBox(additionalGroup_),
                   Name(rowA ? "txtAddTengA" : "txtAddTengB", number).toUtf8(), DesignTextFont(),
                   {box.left + BoxAfterGlyph.left, box.top + BoxAfterGlyph.top, BoxAfterGlyph.width,
                    BoxAfterGlyph.height});
    };
    for (std::size_t i = 0; i < BoxesPerRow; ++i) {
        addBox(i);
        addBox(i + BoxesPerRow);
    }
    ofThePreview_ =
        Design(new QWidget(additionalGroup_), "Picture1", DesignTextFont(), {3540, 840, 1035, 435});
    ofTheGlyphs_ = Design(GlyphLabel(ofThePreview_, ""), "lblOfThe",
                          DesignTengwarFont(GlyphPoints, true), {0, 0, 315, 435});
    Design(TextLabel(ofThePreview_, "= of the"), "Label1", DesignTextFont(), {300, 60, 615, 315});
    for (std::size_t i : {B1, B2})
        connect(additionalBoxes_[i], &QLineEdit::textChanged, this,
                &AdvancedSettingsDialog::checkOfThe);
}

void AdvancedSettingsDialog::setUpTabOrder() {
    std::vector<QWidget*> order(tehtaLists_.begin(), tehtaLists_.begin() + YList);
    order.insert(order.end(), {yTehtaBox_, tehtaLists_[YList]});
    for (const FormatRow* row : formatRows()) {
        order.insert(order.end(),
                     {row->firstOption, row->formatBox, row->markBox, row->secondOption});
        TabStopAtSelectedOption({row->firstOption, row->secondOption});
    }
    order.insert(order.end(), {ssSignBox_, sCurlBox_});
    order.insert(order.end(), additionalBoxes_.begin(), additionalBoxes_.end());
    order.insert(order.end(), {okButton_, cancelButton_});
    SetTabOrder(order);
}

void AdvancedSettingsDialog::showSettings() {
    WaitCursor wait;
    CentreWindow(this);
    for (std::size_t i = 0; i < additionalBoxes_.size(); ++i)
        ShowMark(additionalBoxes_[i], settings_.*AdditionalBoxes[i].text);
    ofThePreview_->setVisible(settings_.OfTheSign == -1);

    for (const FormatRow* row : formatRows()) {
        const int16_t tengwa = settings_.*row->design->tengwa;
        if (tengwa == 1)
            row->firstOption->setChecked(true);
        else if (tengwa == 2)
            row->secondOption->setChecked(true);
        row->formatBox->setChecked(settings_.*row->design->formatting != 0);
        ShowMark(row->markBox, settings_.*row->design->mark);
    }

    ssSignBox_->setChecked(settings_.DubbZ != 0);
    sCurlBox_->setCheckState(settings_.SKrok == 0   ? Qt::Unchecked
                             : settings_.SKrok == 1 ? Qt::Checked
                                                    : Qt::PartiallyChecked);
    ofTheGlyphs_->setText(FromCp1252("W" + settings_.DoublingSigns[2]));

    for (std::size_t i = 0; i < tehtaLists_.size(); ++i) {
        for (const TehtaArray& shape : TehtaGlyphSets)
            tehtaLists_[i]->addItem(FromCp1252("\x60" + shape[3]));
        tehtaLists_[i]->setCurrentIndex(TehtaShapeOf(TehtaOf(settings_, VowelColumns[i].vowel)));
    }
    yTehtaBox_->setChecked(settings_.YTengwa == 0);
    ApplyDialogFonts();
}

void AdvancedSettingsDialog::ApplyDialogFonts() {
    // The tehta lists, the additional tengwar and the "of the" preview are glyphs too: in a
    // fixed font name they would show plain letters whenever that font is not installed.
    std::vector<QWidget*> glyphControls = {headingLabel_};
    for (const FormatRow* row : formatRows())
        glyphControls.insert(glyphControls.end(),
                             {row->firstOption, row->secondOption, row->glyphLabel});
    glyphControls.insert(glyphControls.end(), {ssSignBox_, ofTheGlyphs_});
    glyphControls.insert(glyphControls.end(), tehtaLists_.begin(), tehtaLists_.end());
    glyphControls.insert(glyphControls.end(), additionalLabels_.begin(), additionalLabels_.end());
    for (QWidget* control : glyphControls)
        SetFontName(control, settings_.TengwarFont);
    std::vector<QWidget*> textControls = {tehtarGroup_};
    textControls.insert(textControls.end(), vowelLabels_.begin(), vowelLabels_.end());
    for (const FormatRow* row : formatRows())
        textControls.insert(textControls.end(),
                            {row->group, row->formatBox, row->intoLabel, row->markBox});
    textControls.insert(textControls.end(), {sGroup_, sCurlBox_, ssLabel_, okButton_});
    for (QWidget* control : textControls)
        SetFontName(control, settings_.TextFont);
}

void AdvancedSettingsDialog::checkOfThe() {
    const bool ofThe = additionalBoxes_[B2]->text().toLower() == "of" &&
                       additionalBoxes_[B1]->text().toLower() == "the";
    ofThePreview_->setVisible(ofThe);
    settings_.OfTheSign = ofThe ? -1 : 0;
}

void AdvancedSettingsDialog::okClicked() {
    std::vector<SettingKey> keys;
    for (std::size_t i = 0; i < tehtaLists_.size(); ++i) {
        // Without a selection the array stays as it is (empty), and so is written as "-1".
        SetTehtaShape(settings_, VowelColumns[i].vowel, tehtaLists_[i]->currentIndex());
        keys.push_back(VowelColumns[i].key);
    }

    for (std::size_t i = 0; i < additionalBoxes_.size(); ++i) {
        settings_.*AdditionalBoxes[i].text = ToCp1252(additionalBoxes_[i]->text());
        keys.push_back(AdditionalBoxes[i].key);
    }

    settings_.OfTheSign = ofThePreview_->isHidden() ? 0 : -1;
    settings_.YTengwa = yTehtaBox_->isChecked() ? 0 : -1;
    keys.insert(keys.end(), {SettingKey::OfTheSign, SettingKey::YTengwa});

    for (const FormatRow* row : formatRows()) {
        const FormatRowDesign& design = *row->design;
        settings_.*design.tengwa = row->firstOption->isChecked() ? 1 : 2;
        settings_.*design.formatting = row->formatBox->isChecked() ? 1 : 0;
        settings_.*design.mark = ToCp1252(row->markBox->text());
        keys.insert(keys.end(), {design.tengwaKey, design.formattingKey, design.markKey});
    }

    switch (sCurlBox_->checkState()) {
    case Qt::Unchecked:
        settings_.SKrok = 0;
        break;
    case Qt::Checked:
        settings_.SKrok = 1;
        break;
    case Qt::PartiallyChecked:
        settings_.SKrok = 2;
        break;
    }
    settings_.DubbZ = ssSignBox_->isChecked() ? 1 : 0;
    keys.insert(keys.end(), {SettingKey::SKrok, SettingKey::DubbZ});

    saveKeys(keys);
    emit settingsApplied();
    accept();
}

} // namespace veldrask
