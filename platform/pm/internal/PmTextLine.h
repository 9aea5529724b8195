// One line of text shaped once and drawn as often as it is painted: a static text control keeps
// it between paints, so a repaint shapes nothing, and a new text tells which part of the control
// changed, so a clock whose seconds move repaints only the seconds. Private to the layer.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <memory>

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
    QString text;
    QFont font;
    QRect box;
    int flags = 0;
    std::unique_ptr<QTextLayout> layout;
    QPointF origin; // where the line is drawn, in the box's coordinates
};
