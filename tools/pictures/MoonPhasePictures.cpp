#include "tools/pictures/PictureCatalog.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <algorithm>

namespace {

const QColor ground(0x8e, 0x92, 0x98);   // grey, the same for all four
const QColor litSide(0xf6, 0xf1, 0xd2);  // light yellowish white
const QColor darkSide(0x17, 0x18, 0x1c); // near black
const QColor outline(0x3a, 0x3c, 0x42);  // thin rim around the whole disc

enum class LitPart { None, RightHalf, Whole, LeftHalf };

// The disc fills the picture but for a margin of a tenth; the lit part is cut at the vertical
// diameter, as the Moon shows itself at the quarters.
void DrawMoonDisc(QPainter& painter, QSize size, LitPart lit) {
    painter.fillRect(QRect(QPoint(0, 0), size), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    const double margin = side / 10.0;
    const QRectF disc(margin, margin, size.width() - 2.0 * margin, size.height() - 2.0 * margin);

    painter.setPen(Qt::NoPen);
    painter.setBrush(darkSide);
    painter.drawEllipse(disc);
    if (lit != LitPart::None) {
        QRectF half = disc;
        if (lit == LitPart::RightHalf) {
            half.setLeft(disc.center().x());
        } else if (lit == LitPart::LeftHalf) {
            half.setRight(disc.center().x());
        }
        QPainterPath discPath;
        discPath.addEllipse(disc);
        QPainterPath halfPath;
        halfPath.addRect(half);
        painter.setBrush(litSide);
        painter.drawPath(discPath.intersected(halfPath));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, std::max(1.0, side / 32.0)));
    painter.drawEllipse(disc);
}

} // namespace

void DrawNewMoon(QPainter& painter, QSize size) {
    DrawMoonDisc(painter, size, LitPart::None);
}

void DrawFirstQuarter(QPainter& painter, QSize size) {
    DrawMoonDisc(painter, size, LitPart::RightHalf);
}

void DrawFullMoon(QPainter& painter, QSize size) {
    DrawMoonDisc(painter, size, LitPart::Whole);
}

void DrawLastQuarter(QPainter& painter, QSize size) {
    DrawMoonDisc(painter, size, LitPart::LeftHalf);
}
