// kavoli-icons ICON-THEME-DIRECTORY NAME
// Draws the clock icon (icon 1's drawing) for the desktop's icon theme: NAME.svg under
// scalable/apps and NAME.png under <n>x<n>/apps for the usual sizes from 16 to 256 pixels.
#include "tools/pictures/PictureCatalog.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <array>
#include <cstdio>

namespace {

constexpr std::array iconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
// The SVG's drawing size; the picture scales to any size from there.
constexpr int svgSide = 256;

bool DrawPng(const QString& path, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so this clears it; whatever the icon leaves bare stays
    // see-through.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // image is saved.
        QPainter painter(&image);
        DrawClockIcon(painter, image.size());
    }
    return image.save(path, "PNG");
}

bool DrawSvg(const QString& path) {
    QSvgGenerator generator;
    generator.setFileName(path);
    // Size and view box match, so one drawing unit is one SVG unit. Both must be set before
    // painting begins.
    generator.setSize(QSize(svgSide, svgSide));
    generator.setViewBox(QRect(0, 0, svgSide, svgSide));
    generator.setTitle(QStringLiteral("Kavoli"));
    generator.setDescription(QStringLiteral("Kavoli clock icon"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    DrawClockIcon(painter, QSize(svgSide, svgSide));
    // Ending the painter is what completes the SVG output, so its result counts as the file's
    // result.
    return painter.end();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kavoli-icons ICON-THEME-DIRECTORY NAME\n");
        return 2;
    }
    // This has to come before the application object, which picks its platform plugin on
    // construction. A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int side : iconSizes) {
        // Both places take the same number: 16 gives "16x16/apps". The first failure ends the run,
        // and sizes already written stay on disk.
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        if (!theme.mkpath(folder) || !DrawPng(theme.filePath(folder + '/' + name + ".png"), side)) {
            std::fprintf(stderr, "kavoli-icons: cannot write the %dx%d icon\n", side, side);
            return 1;
        }
    }
    if (!theme.mkpath(QStringLiteral("scalable/apps")) ||
        !DrawSvg(theme.filePath("scalable/apps/" + name + ".svg"))) {
        std::fprintf(stderr, "kavoli-icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
