// What every dialog is built from: the fixed frame of a dialog, placement in twips, the fonts
// the controls start with, glyph and text labels that can be clicked, the font rows of the
// settings dialogs, their message boxes and the installed fonts.
#pragma once

#include "platform/Text.h"

#include <QDialog>
#include <QLabel>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace veldrask {

// ---- The frame ----

// Whether a dialog shows a title bar with its control menu and close button, or none at all.
enum class TitleBar { None, ControlMenu };

// A modal dialog of fixed size with an empty caption and no minimise or maximise button.
// Without a title bar it draws its own double frame; Esc cancels it either way.
class FixedDialog : public QDialog {
    Q_OBJECT
  public:
    FixedDialog(QWidget* parent, int clientWidthTwips, int clientHeightTwips, TitleBar titleBar);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    TitleBar titleBar_;
};

// ---- Placement ----

// A control's place in twips (1/1440 inch), relative to its parent.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

void PlaceTwips(QWidget* control, const TwipsRect& place);
// Places a label sized to its caption; it follows its text when the font changes.
void PlaceAutoSized(QLabel* label, int left, int top);

// Chains the controls into the tab order, first to last.
void SetTabOrder(const std::vector<QWidget*>& order);

// Tab enters a group of option buttons at its selected option: that option alone is a tab stop
// (all are while none is selected), wherever the others stand in the tab order.
void TabStopAtSelectedOption(const std::vector<QRadioButton*>& group);

// A new control of its own kind with its object name.
template <class Widget> Widget* Named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// Gives a new control its object name, font and place.
template <class Control>
Control* Design(Control* control, const char* name, const QFont& font, const TwipsRect& place) {
    control->setObjectName(QString::fromUtf8(name));
    control->setFont(font);
    PlaceTwips(control, place);
    return control;
}

// ---- Fonts ----

// The point size of every plain caption.
inline constexpr double TextPoints = 8.25;

// A font of `family` (Windows-1252, as the settings hold font names) at a size and weight.
QFont DesignFont(std::string_view family, double points, bool bold);
// The fonts the controls start with: DefaultTextFont for plain captions, TengwarQuenyaFont for
// glyphs. The settings' fonts later replace the names only (SetFontName).
QFont DesignTextFont(bool bold = false);
QFont DesignTengwarFont(double points = 12, bool bold = false);

// Replaces the font name of a control; its size, weight and style stay.
void SetFontName(QWidget* control, const std::string& family);
void SetFontName(QWidget* control, const QString& family);

// The installed screen fonts, first to last, and the test of a name against them that
// ignores letter case.
QStringList InstalledFonts();
bool IsInstalledFont(const QString& name);

// ---- Labels ----

// A label whose clicks select or toggle the control it describes.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A plain-text label, optionally wrapping its text over several lines.
ClickLabel* TextLabel(QWidget* parent, const QString& caption, bool wrap = false);
// A label showing Tengwar glyph codes, drawn in whatever font it is given.
ClickLabel* GlyphLabel(QWidget* parent, std::string_view codes);

// Checks or clears a check box the way a click on its label does: checked becomes cleared,
// anything else (cleared or grey) becomes checked; gives it the focus. A greyed-out box stays
// as it is, as it would under the mouse.
void ToggleFromLabel(QCheckBox* box);

// Glyph codes shared by the transcription and fonts dialogs: the heading "Settings" and the
// sample word that shows the chosen Tengwar font.
inline constexpr std::string_view SettingsHeadingCodes = "iF1\xEFGb+-\\";
inline constexpr std::string_view TengwarSampleCodes = "1Fx#7";

// ---- Font rows ----

// How a font row's sample follows the name typed into its box.
enum class SampleStyle {
    NameOnly, // only the font name changes
    Plain,    // the name changes, and bold, italic, strikethrough and underline go off
};

// A bold caption, an editable box for a font name and a framed sample that shows the text of
// `sample` in the font named in the box (a name that cannot be applied leaves the sample as
// it is).
struct FontRowDesign {
    const char* captionName;
    const char* caption;
    int captionLeft, captionTop; // the caption is sized to its text
    const char* boxName;
    TwipsRect box;
    std::string_view designFont; // the box's text until the settings fill it
    const char* sampleName;
    std::string_view sample; // codes or plain text
    QFont sampleFont;
    SampleStyle sampleStyle;
    TwipsRect samplePlace;
};

struct FontRow {
    ClickLabel* caption;
    QComboBox* box;
    QLabel* sample;
};

FontRow AddFontRow(QWidget* parent, const FontRowDesign& design);

// ---- Messages ----

// Message boxes with an exclamation icon and the caption "Veldrask"; AskYesNo is true for Yes.
void ShowExclamation(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);

} // namespace veldrask
