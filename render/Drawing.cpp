#include "render/Drawing.h"

#include "platform/Text.h"
#include "render/WrapCodes.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace veldrask {

namespace {

constexpr double PointsPerInch = 72;
constexpr double MillimetresPerInch = 25.4;

// The font at its size in dots, unhinted, so that widths grow exactly with the size.
QFont LayoutFont(const QFont& font) {
    QFont dots(font);
    dots.setPixelSize(std::max(1, qRound(PointsToDots(font.pointSizeF()))));
    dots.setHintingPreference(QFont::PreferNoHinting);
    return dots;
}

QRectF InkOf(const QList<QGlyphRun>& runs) {
    QRectF ink;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            ink |= font.boundingRect(indexes[i]).translated(positions[i]);
    }
    return ink;
}

// The lines that `layout` made, each with its glyphs moved to the line's own top left.
void TakeLines(QTextLayout& layout, const QFontMetricsF& metrics, std::vector<DrawnLine>& lines) {
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        DrawnLine drawn;
        drawn.height = metrics.lineSpacing();
        drawn.width = line.naturalTextWidth();
        const QPointF lineTop(line.x(), line.y());
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position -= lineTop;
            run.setPositions(positions);
            run.setBoundingRect(run.boundingRect().translated(-lineTop));
            drawn.glyphs.append(run);
        }
        drawn.ink = InkOf(drawn.glyphs);
        lines.push_back(std::move(drawn));
    }
}

// A line of text laid out as it is; QTextLayout gives the last line all that is left.
void AddUnwrapped(const QString& text, const QFont& font, const QFontMetricsF& metrics,
                  std::vector<DrawnLine>& lines) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    TakeLines(layout, metrics, lines);
}

void AddTengwar(const DrawnParts& parts, std::optional<double> width,
                std::vector<DrawnLine>& lines) {
    const QFont font = LayoutFont(parts.tengwarFont);
    const QFontMetricsF metrics(font);
    std::string_view codes = parts.tengwarCodes;
    if (codes.ends_with('\r')) // a line end after the last line adds no empty line
        codes.remove_suffix(1);
    std::vector<CodeLine> wrapped;
    WrapCodes(codes, AdvancesOf(font), width.value_or(std::numeric_limits<double>::infinity()),
              wrapped);
    for (const CodeLine& line : wrapped)
        AddUnwrapped(FromCp1252(codes.substr(line.begin, line.end - line.begin)), font, metrics,
                     lines);
}

void AddText(const DrawnParts& parts, std::optional<double> width, std::vector<DrawnLine>& lines) {
    const QFont font = LayoutFont(parts.textFont);
    const QFontMetricsF metrics(font);
    QStringList paragraphs = FromEngineText(parts.inputText).split(u'\n');
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        if (!width) {
            AddUnwrapped(paragraph, font, metrics, lines);
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(*width);
        layout.endLayout();
        TakeLines(layout, metrics, lines);
    }
}

} // namespace

double PointsToDots(double points) {
    return points * LayoutDpi / PointsPerInch;
}

double MillimetresToDots(double millimetres) {
    return millimetres * LayoutDpi / MillimetresPerInch;
}

std::vector<DrawnLine> LayOutLines(const DrawnParts& parts, std::optional<double> width) {
    std::vector<DrawnLine> lines;
    if (!parts.tengwarCodes.empty())
        AddTengwar(parts, width, lines);
    if (!parts.inputText.empty()) {
        if (!lines.empty()) {
            DrawnLine gap;
            gap.height = QFontMetricsF(LayoutFont(parts.textFont)).lineSpacing();
            gap.isGap = true;
            lines.push_back(gap);
        }
        AddText(parts, width, lines);
    }
    return lines;
}

void DrawLine(QPainter& painter, const DrawnLine& line, QPointF topLeft, GlyphStyle style) {
    for (const QGlyphRun& run : line.glyphs) {
        if (style == GlyphStyle::Text) {
            painter.drawGlyphRun(topLeft, run);
            continue;
        }
        const QRawFont font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QPainterPath outlines;
        for (qsizetype i = 0; i < indexes.size(); ++i)
            outlines.addPath(font.pathForGlyph(indexes[i]).translated(topLeft + positions[i]));
        painter.fillPath(outlines, painter.pen().color());
    }
}

} // namespace veldrask
