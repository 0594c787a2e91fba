#include "settings/dialogs/frmAvancerat.h"

#include "dialogs/CentreWindow.h"
#include "platform/WaitCursor.h"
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
    const char* secondFont;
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
                              "Tengwar Sindarin",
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
                               "Tengwar Quenya",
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
                              "Tengwar Quenya",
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

frmAvancerat::frmAvancerat(Settings& settings, std::string iniFile, QWidget* parent)
    : FixedDialog(parent, 6735, 5550, TitleBar::CloseButtonOnly), settings_(settings),
      iniFile_(std::move(iniFile)) {
    setObjectName("frmAvancerat");
    BuildForm();
    SetTabOrder();
    ShowSettings();
}

void frmAvancerat::BuildForm() {
    Label13 = Design(GlyphLabel(this, HeadingCodes), "Label13", DesignTengwarFontOf(18, true), 120,
                     60, 6495, 555);
    Label13->setAlignment(Qt::AlignCenter);
    BuildTehtar();
    h_ = BuildFormatRow(HRow);
    hw_ = BuildFormatRow(HWRow);
    r_ = BuildFormatRow(RRow);
    connect(r_.first, &QRadioButton::toggled, r_.format, &QWidget::setEnabled);
    BuildSTengwar();
    BuildAdditionalTengwar();

    cmdOK = Design(new QPushButton("OK", this), "cmdOK", DesignTextFontOf(), 5340, 720, 1272, 372);
    cmdOK->setDefault(true);
    cmdAvbryt = Design(new QPushButton("Cancel", this), "cmdAvbryt", DesignTextFontOf(true), 5340,
                       1140, 1272, 372);
    cmdAvbryt->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmAvancerat::cmdOK_Click);
    connect(cmdAvbryt, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAvancerat::BuildTehtar() {
    frmTehtar = Design(new QGroupBox("&Tehtar", this), "frmTehtar", DesignTextFontOf(true), 120,
                       660, 5115, 915);
    const char* letters[] = {"A", "E", "I", "O", "U"};
    const int labelLefts[] = {120, 900, 1680, 2400, 3180};
    const int listLefts[] = {300, 1080, 1800, 2580, 3360, 4380};
    for (int i = 0; i < 5; ++i)
        vowelLabels_[i] = Design(TextLabel(frmTehtar, letters[i]), Name("Label", 5 + i).toUtf8(),
                                 DesignTextFontOf(), labelLefts[i], 360, 135, 195);
    for (int i = 0; i < 6; ++i) {
        cmdTehta[i] = Design(new QComboBox(frmTehtar), Name("cmdTehta_", i).toUtf8(),
                             DesignTengwarFontOf(), listLefts[i], 240, 495, 480);
        cmdTehta[i]->resize(cmdTehta[i]->width(), cmdTehta[i]->sizeHint().height());
    }
    chkYTehta =
        Design(new QCheckBox("Y", frmTehtar), "chkYTehta", DesignTextFontOf(), 3900, 300, 435, 315);
    cmdTehta[5]->setEnabled(false);
    connect(chkYTehta, &QCheckBox::toggled, cmdTehta[5], &QWidget::setEnabled);
}

frmAvancerat::FormatRow frmAvancerat::BuildFormatRow(const FormatRowDesign& design) {
    FormatRow row;
    row.frame = Design(new QGroupBox(design.caption, this), design.frame, DesignTextFontOf(true),
                       design.left, design.top, design.width, design.height);
    row.first = Design(new QRadioButton(FromCp1252(design.firstGlyph), row.frame), design.first,
                       DesignTengwarFontOf(), 120, 240, 432, 432);
    row.first->setChecked(true);
    row.second = Design(new QRadioButton(FromCp1252(design.secondGlyph), row.frame), design.second,
                        DesignFont(design.secondFont, 12, false), 120, design.secondTop,
                        design.secondWidth, design.secondHeight);
    row.format = Design(new QCheckBox("Format", row.frame), design.format, DesignTextFontOf(), 660,
                        300, 795, 315);
    row.mark = Design(MarkBox(row.frame), design.mark, DesignTextFontOf(), 1500, 300, 432, 288);
    row.mark->setEnabled(false);
    row.into =
        Design(TextLabel(row.frame, "into"), design.into, DesignTextFontOf(), 1980, 360, 255, 255);
    row.glyph = Design(GlyphLabel(row.frame, design.secondGlyph), design.glyph,
                       DesignTengwarFontOf(), 2280, 300, design.glyphWidth, 315);
    connect(row.format, &QCheckBox::toggled, row.mark, &QWidget::setEnabled);
    for (ClickLabel* label : {row.into, row.glyph})
        connect(label, &ClickLabel::clicked, this, [box = row.format] { ToggleFromLabel(box); });
    return row;
}

void frmAvancerat::BuildSTengwar() {
    frmSTecken = Design(new QGroupBox("&S-tengwar", this), "frmSTecken", DesignTextFontOf(true),
                        2640, 2760, 2595, 1155);
    chkDubbZ = Design(new QCheckBox("k", frmSTecken), "chkDubbZ", DesignTengwarFontOf(), 120, 240,
                      495, 495);
    Label14 = TextLabel(frmSTecken, "for ss");
    Label14->setObjectName("Label14");
    Label14->setFont(DesignTextFontOf());
    PlaceAutoSized(Label14, 660, 420);
    connect(Label14, &ClickLabel::clicked, this, [this] { ToggleFromLabel(chkDubbZ); });
    chkSKrok = Design(new QCheckBox("S-curl at end of words", frmSTecken), "chkSKrok",
                      DesignTextFontOf(), 120, 720, 1875, 255);
    chkSKrok->setChecked(true);
    // A hand-edited value shows the grey state; a click leaves it for good.
    connect(chkSKrok, &QCheckBox::clicked, chkSKrok, [box = chkSKrok] { box->setTristate(false); });
}

void frmAvancerat::BuildAdditionalTengwar() {
    Frame1 = Design(new QGroupBox("&Additional tengwar", this), "Frame1", DesignTextFontOf(true),
                    120, 3960, 5115, 1515);
    const char* glyphsA[] = {"!", "Q", "A", "Z"};
    const char* glyphsB[] = {"\x40", "W", "S", "X"};
    const int labelLefts[] = {180, 1020, 1860, 2700};
    const int boxLefts[] = {480, 1320, 2160, 3000};
    for (int i = 0; i < 4; ++i) {
        additionalLabels_[i] =
            Design(GlyphLabel(Frame1, glyphsA[i]), Name("lblAddTengA", i + 1).toUtf8(),
                   DesignTengwarFontOf(), labelLefts[i], 300, 315, 435);
        txtAddTengA[i] = Design(MarkBox(Frame1), Name("txtAddTengA", i + 1).toUtf8(),
                                DesignTextFontOf(), boxLefts[i], 360, 432, 288);
        additionalLabels_[i + 4] =
            Design(GlyphLabel(Frame1, glyphsB[i]), Name("lblAddTengB", i + 1).toUtf8(),
                   DesignTengwarFontOf(), labelLefts[i], 840, 315, 435);
        txtAddTengB[i] = Design(MarkBox(Frame1), Name("txtAddTengB", i + 1).toUtf8(),
                                DesignTextFontOf(), boxLefts[i], 900, 432, 288);
    }
    Picture1 = Design(new QWidget(Frame1), "Picture1", DesignTextFontOf(), 3540, 840, 1035, 435);
    lblOfThe =
        Design(GlyphLabel(Picture1, ""), "lblOfThe", DesignTengwarFontOf(12, true), 0, 0, 315, 435);
    Design(TextLabel(Picture1, "= of the"), "Label1", DesignTextFontOf(), 300, 60, 615, 315);
    for (QLineEdit* box : {txtAddTengB[0], txtAddTengB[1]})
        connect(box, &QLineEdit::textChanged, this, &frmAvancerat::CheckOfThe);
}

void frmAvancerat::SetTabOrder() {
    std::vector<QWidget*> order(cmdTehta.begin(), cmdTehta.begin() + 5);
    order.insert(order.end(), {chkYTehta, cmdTehta[5]});
    for (const FormatRow* row : {&h_, &hw_, &r_})
        order.insert(order.end(), {row->first, row->format, row->mark, row->second});
    order.insert(order.end(), {chkDubbZ, chkSKrok});
    order.insert(order.end(), txtAddTengA.begin(), txtAddTengA.end());
    order.insert(order.end(), txtAddTengB.begin(), txtAddTengB.end());
    order.insert(order.end(), {cmdOK, cmdAvbryt});
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmAvancerat::ShowSettings() {
    WaitCursor wait;
    CentreWindow(this);
    const std::string* additional[] = {&settings_.ATA1, &settings_.ATA2, &settings_.ATA3,
                                       &settings_.ATA4, &settings_.ATB1, &settings_.ATB2,
                                       &settings_.ATB3, &settings_.ATB4};
    for (int i = 0; i < 8; ++i)
        ShowMark(i < 4 ? txtAddTengA[i] : txtAddTengB[i - 4], *additional[i]);
    Picture1->setVisible(settings_.OfTheSign == -1);

    auto showRow = [](const FormatRow& row, int16_t tengwa, int16_t active,
                      const std::string& mark) {
        if (tengwa == 1)
            row.first->setChecked(true);
        else if (tengwa == 2)
            row.second->setChecked(true);
        row.format->setChecked(active != 0);
        ShowMark(row.mark, mark);
    };
    showRow(h_, settings_.HTengwa, settings_.HLetFormatera, settings_.FormateraH);
    showRow(hw_, settings_.HWTengwa, settings_.HWLetFormatera, settings_.FormateraHW);
    showRow(r_, settings_.RTengwa, settings_.RLetFormatera, settings_.FormateraR);

    chkDubbZ->setChecked(settings_.DubbZ != 0);
    chkSKrok->setCheckState(settings_.SKrok == 0   ? Qt::Unchecked
                            : settings_.SKrok == 1 ? Qt::Checked
                                                   : Qt::PartiallyChecked);
    lblOfThe->setText(FromCp1252("W" + settings_.DoublingSigns[2]));

    for (size_t i = 0; i < Vowels.size(); ++i) {
        for (const TehtaArray& shape : TehtaGlyphSets)
            cmdTehta[i]->addItem(FromCp1252("\x60" + shape[3]));
        cmdTehta[i]->setCurrentIndex(TehtaShapeOf(TehtaOf(settings_, Vowels[i])));
    }
    chkYTehta->setChecked(settings_.YTengwa == 0);
    ApplyDialogFonts();
}

void frmAvancerat::ApplyDialogFonts() {
    // The tehta lists, the additional tengwar and the "of the" preview are glyphs too: in a
    // fixed font name they would show plain letters whenever that font is not installed.
    std::vector<QWidget*> glyphControls = {Label13,   h_.first,   h_.second, h_.glyph,
                                           hw_.first, hw_.second, hw_.glyph, r_.first,
                                           r_.second, r_.glyph,   chkDubbZ,  lblOfThe};
    glyphControls.insert(glyphControls.end(), cmdTehta.begin(), cmdTehta.end());
    glyphControls.insert(glyphControls.end(), additionalLabels_.begin(), additionalLabels_.end());
    for (QWidget* control : glyphControls)
        SetFontName(control, settings_.TengwarFont);
    std::vector<QWidget*> textControls = {frmTehtar};
    textControls.insert(textControls.end(), vowelLabels_.begin(), vowelLabels_.end());
    for (const FormatRow* row : {&h_, &hw_, &r_})
        textControls.insert(textControls.end(), {row->frame, row->format, row->into, row->mark});
    textControls.insert(textControls.end(), {frmSTecken, chkSKrok, Label14, cmdOK});
    for (QWidget* control : textControls)
        SetFontName(control, settings_.TextFont);
}

void frmAvancerat::CheckOfThe() {
    const bool ofThe =
        txtAddTengB[1]->text().toLower() == "of" && txtAddTengB[0]->text().toLower() == "the";
    Picture1->setVisible(ofThe);
    settings_.OfTheSign = ofThe ? -1 : 0;
}

void frmAvancerat::cmdOK_Click() {
    std::vector<SettingKey> keys;
    for (size_t i = 0; i < Vowels.size(); ++i) {
        // Without a selection the array stays as it is (empty), and so is written as "-1".
        SetTehtaShape(settings_, Vowels[i], cmdTehta[i]->currentIndex());
        keys.push_back(TehtaKeys[i]);
    }

    std::string* additional[] = {&settings_.ATA1, &settings_.ATA2, &settings_.ATA3,
                                 &settings_.ATA4, &settings_.ATB1, &settings_.ATB2,
                                 &settings_.ATB3, &settings_.ATB4};
    for (int i = 0; i < 8; ++i)
        *additional[i] = ToCp1252((i < 4 ? txtAddTengA[i] : txtAddTengB[i - 4])->text());
    keys.insert(keys.end(), AdditionalKeys.begin(), AdditionalKeys.end());

    settings_.OfTheSign = Picture1->isHidden() ? 0 : -1;
    settings_.YTengwa = chkYTehta->isChecked() ? 0 : -1;
    keys.insert(keys.end(), {SettingKey::OfTheSign, SettingKey::YTengwa});

    auto takeRow = [&keys](const FormatRow& row, const FormatRowDesign& design, int16_t& tengwa,
                           int16_t& active, std::string& mark) {
        tengwa = row.first->isChecked() ? 1 : 2;
        active = row.format->isChecked() ? 1 : 0;
        mark = ToCp1252(row.mark->text());
        keys.insert(keys.end(), {design.tengwaKey, design.activeKey, design.markKey});
    };
    takeRow(h_, HRow, settings_.HTengwa, settings_.HLetFormatera, settings_.FormateraH);
    takeRow(hw_, HWRow, settings_.HWTengwa, settings_.HWLetFormatera, settings_.FormateraHW);
    takeRow(r_, RRow, settings_.RTengwa, settings_.RLetFormatera, settings_.FormateraR);

    switch (chkSKrok->checkState()) {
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
    settings_.DubbZ = chkDubbZ->isChecked() ? 1 : 0;
    keys.insert(keys.end(), {SettingKey::SKrok, SettingKey::DubbZ});

    if (const IniStatus status = WriteSettingKeys(iniFile_, settings_, keys); !status)
        ReportUnsavedSettings(this, status.message);
    accept();
}

} // namespace veldrask
