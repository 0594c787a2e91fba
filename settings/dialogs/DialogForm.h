// What the three settings dialogs share: placement in twips, design fonts, clickable labels,
// the frame of a dialog without title bar, their message boxes and the installed fonts.
#pragma once

#include "platform/Text.h"

#include <QDialog>
#include <QLabel>
#include <string>
#include <string_view>

class QCheckBox;

namespace veldrask {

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

// Whether a dialog shows a title bar with a close button, or none at all.
enum class TitleBar { None, CloseButtonOnly };

// A modal dialog of fixed size with an empty caption and no minimise or maximise button.
// Without a title bar it draws its own double frame; Esc cancels it either way.
class FixedDialog : public QDialog {
    Q_OBJECT
  public:
    FixedDialog(QWidget* parent, int clientWidthTwips, int clientHeightTwips, TitleBar titleBar);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TitleBar titleBar_;
};

// Places a control at a design position and size in twips, relative to its parent.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// Places a control sized to its caption; it follows its text when the font changes.
void PlaceAutoSized(QLabel* label, int left, int top);

// Gives a new control its design name, font and placement (twips, relative to its parent).
template <class Control>
Control* Design(Control* control, const char* name, const QFont& font, int left, int top, int width,
                int height) {
    control->setObjectName(QString::fromUtf8(name));
    control->setFont(font);
    PlaceTwips(control, left, top, width, height);
    return control;
}

// A plain-text label, optionally wrapping its text like the design's multi-line captions.
ClickLabel* TextLabel(QWidget* parent, const QString& caption, bool wrap = false);

// The design font of a control: family, size in points (8.25 and the like), weight.
QFont DesignFont(const QString& family, double points, bool bold);
inline const QString DesignTextFont = QStringLiteral("MS Sans Serif");
inline const QString DesignTengwarFont = QStringLiteral("Tengwar Quenya");

// The design's plain-text font, 8.25 point, and its Tengwar font at a given size.
inline QFont DesignTextFontOf(bool bold = false) {
    return DesignFont(DesignTextFont, 8.25, bold);
}
inline QFont DesignTengwarFontOf(double points = 12, bool bold = false) {
    return DesignFont(DesignTengwarFont, points, bold);
}

// Glyph codes shared by the transcription and fonts dialogs: the heading "Settings" and the
// sample word that shows the chosen Tengwar font.
inline constexpr std::string_view SettingsHeadingCodes = "iF1\xEFGb+-\\";
inline constexpr std::string_view TengwarSampleCodes = "1Fx#7";

// Replaces the font name of a control; size, weight and style stay as designed.
void SetFontName(QWidget* control, const std::string& family);
void SetFontName(QWidget* control, const QString& family);

// A label showing Tengwar glyph codes in a font of its own.
ClickLabel* GlyphLabel(QWidget* parent, std::string_view codes);

// Message boxes with an exclamation icon and the caption "Veldrask"; AskYesNo is true for Yes.
void ShowExclamation(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);

// The installed screen fonts, first to last, and the test of a name against them that
// ignores letter case.
QStringList InstalledFonts();
bool IsInstalledFont(const QString& name);

// Checks or clears a check box the way a click on its label does: checked becomes cleared,
// anything else (cleared or grey) becomes checked; gives it the focus. A greyed-out box stays
// as it is, as it would under the mouse.
void ToggleFromLabel(QCheckBox* box);

} // namespace veldrask
