// Measures a line of text in a font with Qt, on the X display the clock runs on, so that the
// end-to-end tests can tie the clock's size to the text it must show:
//
//   kavoli-e2e-text-extent FAMILY POINTS TEXT
//
// prints "WIDTH ASCENT" in pixels: the advance width of TEXT and the font's height above the
// baseline, which is how large a borderless clock without spacing is for that text.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: kavoli-e2e-text-extent FAMILY POINTS TEXT\n", stderr);
        return 2;
    }
    const QString family = QString::fromUtf8(argv[1]);
    const int points = std::atoi(argv[2]);
    const QString text = QString::fromUtf8(argv[3]);
    QGuiApplication application(argc, argv);
    QFont font;
    font.setFamily(family);
    font.setPointSize(points);
    const QFontMetrics metrics(font);
    std::printf("%d %d\n", metrics.horizontalAdvance(text), metrics.ascent());
    return 0;
}
