// The yardstick of the idle benchmark (idle-benchmark.sh): the least a Qt Widgets clock can be.
// One frameless top-level QLabel in the clock's default font; a 1000 ms timer reads the time and
// sets the text every second, as the clock's tick does. By default it shows date and time to the
// minute, so the label repaints only when the minute changes; with --seconds it shows
// "HH:mm:ss" (the clock's "%H:%M:%S") and repaints every second.
#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <cstring>

int main(int argc, char** argv) {
    const bool seconds = argc > 1 && std::strcmp(argv[1], "--seconds") == 0;
    QApplication application(argc, argv);
    QLabel label;
    label.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    label.setWindowTitle(QStringLiteral("Bare label"));
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSize(10);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString format =
        seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral(" dddd, dd. MMMM yyyy HH:mm ");
    const auto showTime = [&] {
        label.setText(german.toString(QDateTime::currentDateTime(), format));
    };
    showTime();
    label.adjustSize();
    label.move(0, 0);
    label.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, showTime);
    tick.start(1000);
    return QApplication::exec();
}
