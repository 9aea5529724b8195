/*
 * Paints the information picture in layers from back to front: sky, clock, text column and bottom
 * band. Later layers cover earlier ones, so the order of the calls matters. The helpers share one
 * painter and each sets the pen, brush or font it needs, as the previous one leaves its own
 * behind. Most positions are fixed pixels that suit the catalogue's picture size, and only some
 * widths and heights follow the size passed in, so another size needs new coordinates.
 */
#include "tools/pictures/PictureCatalog.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>
#include <QString>
#include <array>

namespace {

const QColor nightTop(0x16, 0x2c, 0x55);
const QColor nightBottom(0x0a, 0x15, 0x2e);
const QColor gold(0xc9, 0xa4, 0x5c);
const QColor cream(0xfb, 0xf7, 0xea);
const QColor paleBlue(0xc9, 0xd5, 0xec);
const QColor mutedBlue(0x9d, 0xae, 0xcf);
const QColor moonLight(0xf3, 0xec, 0xc8);

// Stars of the night sky: position and radius, placed by hand away from the clock and the name.
struct Star {
    double x;
    double y;
    double radius;
};
constexpr std::array stars = {
    Star{214, 24, 0.9},  Star{241, 52, 0.6},  Star{268, 18, 1.1}, Star{297, 44, 0.7},
    Star{322, 14, 0.8},  Star{386, 74, 0.9},  Star{332, 66, 0.6}, Star{20, 20, 0.8},
    Star{52, 36, 0.6},   Star{176, 22, 0.7},  Star{12, 118, 0.6}, Star{206, 200, 0.7},
    Star{384, 204, 0.8}, Star{300, 206, 0.6}, Star{18, 208, 0.7}, Star{190, 64, 0.5},
};

// The largest font of the family, up to maxPixels, in which text is at most width wide.
QFont FittedFont(const QString& family, QFont::Weight weight, const QString& text, double width,
                 int maxPixels) {
    QFont font(family);
    // The hint guides Qt's substitute when the family is not installed; the widths below are then
    // measured with that substitute.
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight);
    // Tries each size downwards and stops at the first that fits. The last one tried is 7 pixels,
    // which is returned even if the text is still too wide.
    for (int pixels = maxPixels; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return font;
}

void DrawSky(QPainter& painter, QSize size, QPointF clockCentre) {
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, nightTop);
    sky.setColorAt(1.0, nightBottom);
    painter.fillRect(QRectF(0, 0, size.width(), size.height()), sky);

    // A soft glow behind the clock.
    QRadialGradient glow(clockCentre, 130);
    // The glow fades from alpha 40 to nothing at 130 pixels. Beyond that the gradient repeats its
    // last, transparent colour, so filling the whole picture leaves the outer sky unchanged.
    glow.setColorAt(0.0, QColor(255, 255, 255, 40));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 0, size.width(), size.height()), glow);

    // Stars and crescent are filled shapes; a pen would add an outline and thicken the tiny stars.
    painter.setPen(Qt::NoPen);
    for (const Star& star : stars) {
        // Larger stars are also brighter: radius 0.9 gets alpha 230, radius 0.7 gets 150.
        painter.setBrush(QColor(0xe4, 0xea, 0xf7, star.radius > 0.75 ? 230 : 150));
        painter.drawEllipse(QPointF(star.x, star.y), star.radius, star.radius);
    }

    // A waxing crescent in the upper right corner: the Moon's disc less an offset disc.
    const QPointF moon(364, 38);
    QPainterPath crescent;
    crescent.addEllipse(moon, 15, 15);
    QPainterPath shadow;
    // The cut-out disc is centred at (357, 35), up and left of the Moon, so the lit edge remains
    // at the lower right.
    shadow.addEllipse(moon - QPointF(7, 3), 14, 14);
    painter.setBrush(moonLight);
    painter.drawPath(crescent.subtracted(shadow));
}

void DrawClockFace(QPainter& painter, QPointF centre, double radius) {
    // The sky leaves the moon colour in the brush, which would otherwise fill the rings and hide
    // the sky.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(gold, 2.0));
    painter.drawEllipse(centre, radius + 7, radius + 7);
    painter.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 90), 1.0));
    painter.drawEllipse(centre, radius + 12, radius + 12);

    // The program's icon, drawn large.
    painter.save();
    // Moves the origin to the top left of the icon's square: centre (110, 118) and radius 76 give
    // (34, 42) and a side of 152. The surrounding save and restore keep this shift, and the icon's
    // own pen and brush, away from the text drawn later.
    painter.translate(centre - QPointF(radius, radius));
    DrawClockIcon(painter, QSize(static_cast<int>(2 * radius), static_cast<int>(2 * radius)));
    painter.restore();
}

void DrawCentredText(QPainter& painter, const QFont& font, const QColor& colour,
                     const QString& text, double left, double width, double baseline) {
    painter.setFont(font);
    painter.setPen(colour);
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    // The point is the left end of the baseline, not a top corner. Text wider than the space gets
    // a negative offset and sticks out equally on both sides.
    painter.drawText(QPointF(left + (width - advance) / 2.0, baseline), text);
}

} // namespace

void DrawProgramInformation(QPainter& painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF clockCentre(110, 118);
    DrawSky(painter, size, clockCentre);
    DrawClockFace(painter, clockCentre, 76);

    // Name and version in the right column.
    const double columnLeft = 214;
    // Leaves 16 pixels free at the right edge: a width of 400 gives a column of 170.
    const double columnWidth = size.width() - columnLeft - 16;
    const QString name = QStringLiteral("Kavoli");
    DrawCentredText(painter,
                    FittedFont(QStringLiteral("DejaVu Serif"), QFont::Bold, name, columnWidth, 56),
                    cream, name, columnLeft, columnWidth, 124);
    painter.setPen(QPen(gold, 1.5));
    painter.drawLine(QPointF(columnLeft + 14, 140), QPointF(columnLeft + columnWidth - 14, 140));
    const QString version = QStringLiteral("Version 2.00");
    DrawCentredText(
        painter, FittedFont(QStringLiteral("DejaVu Sans"), QFont::Normal, version, columnWidth, 18),
        paleBlue, version, columnLeft, columnWidth, 166);
    const QString motto = QStringLiteral("Die Uhr für den Schreibtisch");
    QFont mottoFont =
        FittedFont(QStringLiteral("DejaVu Serif"), QFont::Normal, motto, columnWidth, 13);
    // Italic is set after the size was fitted upright; the text is measured again when drawn, so
    // it is still centred.
    mottoFont.setItalic(true);
    DrawCentredText(painter, mottoFont, mutedBlue, motto, columnLeft, columnWidth, 190);

    // A band along the bottom with what the clock does.
    const double bandTop = 232;
    painter.fillRect(QRectF(0, bandTop, size.width(), size.height() - bandTop),
                     QColor(0x07, 0x0f, 0x22, 200));
    painter.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 140), 1.0));
    // The half pixel centres the thin line on one pixel row; on a whole coordinate, antialiasing
    // would smear it over two.
    painter.drawLine(QPointF(0, bandTop + 0.5), QPointF(size.width(), bandTop + 0.5));
    const QString features =
        QStringLiteral("Datum  \u00b7  Uhrzeit  \u00b7  Feiertage  \u00b7  Sommerzeit  \u00b7  "
                       "Mondphasen");
    // The text may fill the width less 12 pixels on each side. At a height of 271 the baseline is
    // 232 + 19.5 + 4.5 = 256.
    DrawCentredText(
        painter,
        FittedFont(QStringLiteral("DejaVu Sans"), QFont::Normal, features, size.width() - 24.0, 12),
        QColor(0xb7, 0xc3, 0xdc), features, 0, size.width(),
        bandTop + (size.height() - bandTop) / 2.0 + 4.5);
}
