#include "tools/pictures/PictureCatalog.h"

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A point on the face: angle in clock hours (0 at the top, clockwise), radius as a share of the
// face's radius.
QPointF FacePoint(QPointF centre, double radius, double hours, double share) {
    const double angle = hours / 12.0 * 2.0 * std::numbers::pi;
    return {centre.x() + std::sin(angle) * radius * share,
            centre.y() - std::cos(angle) * radius * share};
}

} // namespace

void DrawClockIcon(QPainter& painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    const double rim = std::max(1.5, side / 14.0);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double radius = side / 2.0 - rim / 2.0 - 0.5;

    // Face with a dark blue rim.
    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x68), rim));
    painter.setBrush(QColor(0xfb, 0xf7, 0xea));
    painter.drawEllipse(centre, radius, radius);

    // Hour marks, the quarters longer.
    for (int hour = 0; hour < 12; ++hour) {
        const bool quarter = hour % 3 == 0;
        painter.setPen(QPen(QColor(0x1f, 0x3a, 0x68), quarter ? side / 16.0 : side / 28.0,
                            Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(FacePoint(centre, radius, hour, quarter ? 0.62 : 0.72),
                         FacePoint(centre, radius, hour, 0.86));
    }

    // Hands at ten past ten, the classic pose of a clock at rest.
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), side / 12.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, FacePoint(centre, radius, 10.0 + 10.0 / 60.0, 0.48));
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), side / 18.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, FacePoint(centre, radius, 2.0, 0.74));
    painter.setPen(
        QPen(QColor(0xc0, 0x28, 0x1e), std::max(1.0, side / 32.0), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, FacePoint(centre, radius, 6.5, 0.8));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x28, 0x1e));
    painter.drawEllipse(centre, side / 22.0, side / 22.0);
}
