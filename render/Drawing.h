// The transcription and the input text laid out as lines of glyphs, the same on every device:
// lengths are in dots of 1/1200 inch, and the fonts are measured at that resolution without
// hinting, so that the screen, the printer, PDF files and pictures break lines and pages at the
// same places.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <string>
#include <vector>

namespace veldrask {

inline constexpr double LayoutDpi = 1200;

double PointsToDots(double points);
double MillimetresToDots(double millimetres);

// What is drawn, in this order: the Tengwar codes in their font, a blank line, the input text in
// its font. A part with no text is left out, and the blank line with it.
struct DrawnParts {
    std::string tengwarCodes; // lines separated by single carriage returns
    QFont tengwarFont;        // family and point size
    std::string inputText;    // engine bytes, lines ended by CR LF
    QFont textFont;
};

// One line as drawn: its glyphs, placed relative to the line's top left corner, its height, its
// natural width and the box its ink covers (which can reach beyond the width).
struct DrawnLine {
    QList<QGlyphRun> glyphs;
    double height = 0;
    double width = 0;
    QRectF ink;
    bool isGap = false; // the blank line between the two parts
};

// The parts as lines, wrapped at `width` dots, or only where their text has line breaks.
std::vector<DrawnLine> LayOutLines(const DrawnParts& parts, std::optional<double> width);

// How glyphs reach the device: as text in its font (PDF files embed the font), or as filled
// outlines, which show anywhere without the font.
enum class GlyphStyle { Text, Outlines };

// Draws `line` with its top left corner at `topLeft`, in the painter's current pen colour.
void DrawLine(QPainter& painter, const DrawnLine& line, QPointF topLeft, GlyphStyle style);

} // namespace veldrask
