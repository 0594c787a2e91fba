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

// The design of one H, HW or R frame (twips, relative to the dialog or to the frame).
struct FormatRowDesign {
    const char* frame;
    const char* caption;
    int left, top, width, height;
    const char* first;
    const char* firstGlyph;
    const char* second;
    const char* secondGlyph;
    int secondTop, secondWidth, secondHeight;
    std::string_view secondFont;
    const char* format;
    const char* mark;
    const char* into;  // the "into" label
    const char* glyph; // the tengwa the format mark produces
    int glyphWidth;
    SettingKey tengwaKey, activeKey, markKey;
};

namespace {

constexpr std::string_view HeadingCodes = "\x60"
                                          "C2yD581 iF1\xEFGb+-\\";
constexpr int MarkLength = 3;

const FormatRowDesign HRow = {"frmHTecken",
                              "&H-tengwar",
                              120,
                              1620,
                              2475,
                              1095,
                              "optH1",
                              "9",
                              "optH2",
                              "\x81",
                              600,
                              432,
                              435,
                              TengwarSindarinFont,
                              "chkHKonvertera",
                              "txtHH",
                              "Label12_0",
                              "Label12_1",
                              195,
                              SettingKey::HTengwa,
                              SettingKey::HLetFormatera,
                              SettingKey::FormateraH};
const FormatRowDesign HWRow = {"frmHWTecken",
                               "&HW-tengwar",
                               2640,
                               1620,
                               2595,
                               1095,
                               "optHW1",
                               "c",
                               "optHW2",
                               "o",
                               600,
                               555,
                               435,
                               TengwarQuenyaFont,
                               "chkHWKonvertera",
                               "txtHW",
                               "Label15_0",
                               "Label15_1",
                               255,
                               SettingKey::HWTengwa,
                               SettingKey::HWLetFormatera,
                               SettingKey::FormateraHW};
const FormatRowDesign RRow = {"frmRTecken",
                              "&R-tengwar",
                              120,
                              2760,
                              2475,
                              1155,
                              "optR1",
                              "7",
                              "optR2",
                              "6",
                              660,
                              435,
                              360,
                              TengwarQuenyaFont,
                              "chkRKonvertera",
                              "txtRR",
                              "Label11_1",
                              "Label11_0",
                              195,
                              SettingKey::RTengwa,
                              SettingKey::RLetFormatera,
                              SettingKey::FormateraR};

constexpr std::array<Vowel, 6> Vowels = {Vowel::A, Vowel::E, Vowel::I,
                                         Vowel::O, Vowel::U, Vowel::Y};
constexpr std::array<SettingKey, 6> TehtaKeys = {SettingKey::TehtaA, SettingKey::TehtaE,
                                                 SettingKey::TehtaI, SettingKey::TehtaO,
                                                 SettingKey::TehtaU, SettingKey::TehtaY};
constexpr std::array<SettingKey, 8> AdditionalKeys = {
    SettingKey::ATA1, SettingKey::ATA2, SettingKey::ATA3, SettingKey::ATA4,
    SettingKey::ATB1, SettingKey::ATB2, SettingKey::ATB3, SettingKey::ATB4};

QString Name(const char* stem, int index) {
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
    : SettingsDialog(settings, std::move(iniFile), parent, 6735, 5550, TitleBar::CloseButtonOnly) {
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
    connect(rRow_.first, &QRadioButton::toggled, rRow_.format, &QWidget::setEnabled);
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
    const char* letters[] = {"A", "E", "I", "O", "U"};
    const int labelLefts[] = {120, 900, 1680, 2400, 3180};
    const int listLefts[] = {300, 1080, 1800, 2580, 3360, 4380};
    for (int i = 0; i < 5; ++i)
        vowelLabels_[i] = Design(TextLabel(tehtarGroup_, letters[i]), Name("Label", 5 + i).toUtf8(),
                                 DesignTextFont(), {labelLefts[i], 360, 135, 195});
    for (int i = 0; i < 6; ++i) {
        tehtaLists_[i] = Design(new QComboBox(tehtarGroup_), Name("cmdTehta_", i).toUtf8(),
                                DesignTengwarFont(), {listLefts[i], 240, 495, 480});
        tehtaLists_[i]->resize(tehtaLists_[i]->width(), tehtaLists_[i]->sizeHint().height());
    }
    yTehtaBox_ = Design(new QCheckBox("Y", tehtarGroup_), "chkYTehta", DesignTextFont(),
                        {3900, 300, 435, 315});
    tehtaLists_[5]->setEnabled(false);
    connect(yTehtaBox_, &QCheckBox::toggled, tehtaLists_[5], &QWidget::setEnabled);
}

AdvancedSettingsDialog::FormatRow
AdvancedSettingsDialog::buildFormatRow(const FormatRowDesign& design) {
    FormatRow row;
    row.frame = Design(new QGroupBox(design.caption, this), design.frame, DesignTextFont(true),
                       {design.left, design.top, design.width, design.height});
    row.first = Design(new QRadioButton(FromCp1252(design.firstGlyph), row.frame), design.first,
                       DesignTengwarFont(), {120, 240, 432, 432});
    row.first->setChecked(true);
    row.second = Design(new QRadioButton(FromCp1252(design.secondGlyph), row.frame), design.second,
                        DesignFont(design.secondFont, 12, false),
                        {120, design.secondTop, design.secondWidth, design.secondHeight});
    row.format = Design(new QCheckBox("Format", row.frame), design.format, DesignTextFont(),
                        {660, 300, 795, 315});
    row.mark = Design(MarkBox(row.frame), design.mark, DesignTextFont(), {1500, 300, 432, 288});
    row.mark->setEnabled(false);
    row.into =
        Design(TextLabel(row.frame, "into"), design.into, DesignTextFont(), {1980, 360, 255, 255});
    row.glyph = Design(GlyphLabel(row.frame, design.secondGlyph), design.glyph, DesignTengwarFont(),
                       {2280, 300, design.glyphWidth, 315});
    connect(row.format, &QCheckBox::toggled, row.mark, &QWidget::setEnabled);
    for (ClickLabel* label : {row.into, row.glyph})
        connect(label, &ClickLabel::clicked, this, [box = row.format] { ToggleFromLabel(box); });
    return row;
}

void AdvancedSettingsDialog::buildSTengwar() {
    sGroup_ = Design(new QGroupBox("&S-tengwar", this), "frmSTecken", DesignTextFont(true),
                     {2640, 2760, 2595, 1155});
    ssSignBox_ =
        Design(new QCheckBox("k", sGroup_), "chkDubbZ", DesignTengwarFont(), {120, 240, 495, 495});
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
    const char* glyphsA[] = {"!", "Q", "A", "Z"};
    const char* glyphsB[] = {"\x40", "W", "S", "X"};
    const int labelLefts[] = {180, 1020, 1860, 2700};
    const int boxLefts[] = {480, 1320, 2160, 3000};
    for (int i = 0; i < 4; ++i) {
        additionalLabels_[i] =
            Design(GlyphLabel(additionalGroup_, glyphsA[i]), Name("lblAddTengA", i + 1).toUtf8(),
                   DesignTengwarFont(), {labelLefts[i], 300, 315, 435});
        additionalABoxes_[i] =
            Design(MarkBox(additionalGroup_), Name("txtAddTengA", i + 1).toUtf8(), DesignTextFont(),
                   {boxLefts[i], 360, 432, 288});
        additionalLabels_[i + 4] =
            Design(GlyphLabel(additionalGroup_, glyphsB[i]), Name("lblAddTengB", i + 1).toUtf8(),
                   DesignTengwarFont(), {labelLefts[i], 840, 315, 435});
        additionalBBoxes_[i] =
            Design(MarkBox(additionalGroup_), Name("txtAddTengB", i + 1).toUtf8(), DesignTextFont(),
                   {boxLefts[i], 900, 432, 288});
    }
    ofThePreview_ =
        Design(new QWidget(additionalGroup_), "Picture1", DesignTextFont(), {3540, 840, 1035, 435});
    ofTheGlyphs_ = Design(GlyphLabel(ofThePreview_, ""), "lblOfThe", DesignTengwarFont(12, true),
                          {0, 0, 315, 435});
    Design(TextLabel(ofThePreview_, "= of the"), "Label1", DesignTextFont(), {300, 60, 615, 315});
    for (QLineEdit* box : {additionalBBoxes_[0], additionalBBoxes_[1]})
        connect(box, &QLineEdit::textChanged, this, &AdvancedSettingsDialog::checkOfThe);
}

void AdvancedSettingsDialog::setUpTabOrder() {
    std::vector<QWidget*> order(tehtaLists_.begin(), tehtaLists_.begin() + 5);
    order.insert(order.end(), {yTehtaBox_, tehtaLists_[5]});
    for (const FormatRow* row : {&hRow_, &hwRow_, &rRow_})
        order.insert(order.end(), {row->first, row->format, row->mark, row->second});
    order.insert(order.end(), {ssSignBox_, sCurlBox_});
    order.insert(order.end(), additionalABoxes_.begin(), additionalABoxes_.end());
    order.insert(order.end(), additionalBBoxes_.begin(), additionalBBoxes_.end());
    order.insert(order.end(), {okButton_, cancelButton_});
    SetTabOrder(order);
}

void AdvancedSettingsDialog::showSettings() {
    WaitCursor wait;
    CentreWindow(this);
    const std::string* additional[] = {&settings_.ATA1, &settings_.ATA2, &settings_.ATA3,
                                       &settings_.ATA4, &settings_.ATB1, &settings_.ATB2,
                                       &settings_.ATB3, &settings_.ATB4};
    for (int i = 0; i < 8; ++i)
        ShowMark(i < 4 ? additionalABoxes_[i] : additionalBBoxes_[i - 4], *additional[i]);
    ofThePreview_->setVisible(settings_.OfTheSign == -1);

    auto showRow = [](const FormatRow& row, int16_t tengwa, int16_t active,
                      const std::string& mark) {
        if (tengwa == 1)
            row.first->setChecked(true);
        else if (tengwa == 2)
            row.second->setChecked(true);
        row.format->setChecked(active != 0);
        ShowMark(row.mark, mark);
    };
    showRow(hRow_, settings_.HTengwa, settings_.HLetFormatera, settings_.FormateraH);
    showRow(hwRow_, settings_.HWTengwa, settings_.HWLetFormatera, settings_.FormateraHW);
    showRow(rRow_, settings_.RTengwa, settings_.RLetFormatera, settings_.FormateraR);

    ssSignBox_->setChecked(settings_.DubbZ != 0);
    sCurlBox_->setCheckState(settings_.SKrok == 0   ? Qt::Unchecked
                             : settings_.SKrok == 1 ? Qt::Checked
                                                    : Qt::PartiallyChecked);
    ofTheGlyphs_->setText(FromCp1252("W" + settings_.DoublingSigns[2]));

    for (size_t i = 0; i < Vowels.size(); ++i) {
        for (const TehtaArray& shape : TehtaGlyphSets)
            tehtaLists_[i]->addItem(FromCp1252("\x60" + shape[3]));
        tehtaLists_[i]->setCurrentIndex(TehtaShapeOf(TehtaOf(settings_, Vowels[i])));
    }
    yTehtaBox_->setChecked(settings_.YTengwa == 0);
    ApplyDialogFonts();
}

void AdvancedSettingsDialog::ApplyDialogFonts() {
    // The tehta lists, the additional tengwar and the "of the" preview are glyphs too: in a
    // fixed font name they would show plain letters whenever that font is not installed.
    std::vector<QWidget*> glyphControls = {
        headingLabel_, hRow_.first, hRow_.second, hRow_.glyph, hwRow_.first, hwRow_.second,
        hwRow_.glyph,  rRow_.first, rRow_.second, rRow_.glyph, ssSignBox_,   ofTheGlyphs_};
    glyphControls.insert(glyphControls.end(), tehtaLists_.begin(), tehtaLists_.end());
    glyphControls.insert(glyphControls.end(), additionalLabels_.begin(), additionalLabels_.end());
    for (QWidget* control : glyphControls)
        SetFontName(control, settings_.TengwarFont);
    std::vector<QWidget*> textControls = {tehtarGroup_};
    textControls.insert(textControls.end(), vowelLabels_.begin(), vowelLabels_.end());
    for (const FormatRow* row : {&hRow_, &hwRow_, &rRow_})
        textControls.insert(textControls.end(), {row->frame, row->format, row->into, row->mark});
    textControls.insert(textControls.end(), {sGroup_, sCurlBox_, ssLabel_, okButton_});
    for (QWidget* control : textControls)
        SetFontName(control, settings_.TextFont);
}

void AdvancedSettingsDialog::checkOfThe() {
    const bool ofThe = additionalBBoxes_[1]->text().toLower() == "of" &&
                       additionalBBoxes_[0]->text().toLower() == "the";
    ofThePreview_->setVisible(ofThe);
    settings_.OfTheSign = ofThe ? -1 : 0;
}

void AdvancedSettingsDialog::okClicked() {
    std::vector<SettingKey> keys;
    for (size_t i = 0; i < Vowels.size(); ++i) {
        // Without a selection the array stays as it is (empty), and so is written as "-1".
        SetTehtaShape(settings_, Vowels[i], tehtaLists_[i]->currentIndex());
        keys.push_back(TehtaKeys[i]);
    }

    std::string* additional[] = {&settings_.ATA1, &settings_.ATA2, &settings_.ATA3,
                                 &settings_.ATA4, &settings_.ATB1, &settings_.ATB2,
                                 &settings_.ATB3, &settings_.ATB4};
    for (int i = 0; i < 8; ++i)
        *additional[i] =
            ToCp1252((i < 4 ? additionalABoxes_[i] : additionalBBoxes_[i - 4])->text());
    keys.insert(keys.end(), AdditionalKeys.begin(), AdditionalKeys.end());

    settings_.OfTheSign = ofThePreview_->isHidden() ? 0 : -1;
    settings_.YTengwa = yTehtaBox_->isChecked() ? 0 : -1;
    keys.insert(keys.end(), {SettingKey::OfTheSign, SettingKey::YTengwa});

    auto takeRow = [&keys](const FormatRow& row, const FormatRowDesign& design, int16_t& tengwa,
                           int16_t& active, std::string& mark) {
        tengwa = row.first->isChecked() ? 1 : 2;
        active = row.format->isChecked() ? 1 : 0;
        mark = ToCp1252(row.mark->text());
        keys.insert(keys.end(), {design.tengwaKey, design.activeKey, design.markKey});
    };
    takeRow(hRow_, HRow, settings_.HTengwa, settings_.HLetFormatera, settings_.FormateraH);
    takeRow(hwRow_, HWRow, settings_.HWTengwa, settings_.HWLetFormatera, settings_.FormateraHW);
    takeRow(rRow_, RRow, settings_.RTengwa, settings_.RLetFormatera, settings_.FormateraR);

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
