// One line of text shaped once and drawn as often as it is painted: a static text control keeps
// it between paints, so a repaint shapes nothing, and a new text tells which part of the control
// changed, so a clock whose seconds move repaints only the seconds. Private to the layer.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

class QPaintDevice;
class QPainter;

class PmTextLine {
public:
    // Whether the line can hold text for these alignment flags (Qt::Alignment and text flags):
    // one line of left-to-right text without tabs, mnemonics or wrapping. Other text is drawn by
    // QPainter::drawText at every paint.
    static bool Holds(const QString& text, int flags);

    // Shapes text (unless it is what the line holds) for a box of the given size, placed as
    // QPainter::drawText(box, flags, text) places it. Returns the part of the box whose pixels may
    // differ from what the line held before: empty when nothing changed, the changed characters
    // when the rest of the text stays where it was, otherwise the whole box.
    QRect Set(const QString& text, const QFont& font, const QPaintDevice* device, const QRect& box,
              int flags);

    void Draw(QPainter& painter) const;

    // Forgets the shaped text (after a font or size change the next Set shapes again).
    void Clear();

private:
    std::optional<QRect> SetInPlace(const QString& newText);
    QRect ChangedArea(qreal startX, qreal endX, qreal height) const;
    qreal StepOf(QChar first, QChar second);
    void KeepSteps(const QString& line, const QList<QPointF>& positions, qreal advance);

    QString text;
    QFont font;
    QRect box;
    int flags = 0;
    std::unique_ptr<QTextLayout> layout;
    QPointF origin; // where the line is drawn, in the box's coordinates
    qreal lineHeight = 0;
    // The line's glyphs when they are one run of one font, a glyph a character: a change of
    // digits or punctuation that moves no glyph swaps glyphs here without shaping the line.
    QGlyphRun run;
    bool runTaken = false; // run was taken from layout (empty when the line is not such a run)
    bool drawRun = false;  // the run holds a newer text than layout
    // How far a character moves the next one on (its advance and the two's kerning), by pair of
    // characters in this font; 0 as the second character stands for the end of the line.
    std::unordered_map<std::uint32_t, qreal> steps;
};
