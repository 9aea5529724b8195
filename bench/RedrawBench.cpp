// What a clock showing seconds costs per tick in its text line, on Qt's offscreen platform:
// - the line kept between ticks (digits swapped in place, only the changed part repainted);
// - the same texts shaped anew at every tick, as a line that keeps nothing would;
// - painting the part that changed against painting the whole line.
//
//   build/bin/kavoli-redraw-bench [--benchmark_filter=...]
#include "PmTextLine.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int lineFlags = Qt::AlignHCenter | Qt::AlignVCenter;

// A day of clock texts, one a second, starting at 12:00:00.
const std::vector<QString>& Seconds() {
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        for (int second = 0; second < 3600; ++second) {
            made.push_back(QString::asprintf(" Freitag, 25. Dezember 2026 12:%02d:%02d ",
                                             second / 60, second % 60));
        }
        return made;
    }();
    return texts;
}

QFont ClockFont() {
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSize(10);
    return font;
}

void BM_SetKeptLineNextSecond(benchmark::State& state) {
    QImage image(QSize(260, 18), QImage::Format_RGB32);
    const QRect box(QPoint(0, 0), image.size());
    const QFont font = ClockFont();
    PmTextLine line;
    std::size_t tick = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            line.Set(Seconds()[tick % Seconds().size()], font, &image, box, lineFlags));
        ++tick;
    }
}
BENCHMARK(BM_SetKeptLineNextSecond);

void BM_ShapeLineNextSecond(benchmark::State& state) {
    QImage image(QSize(260, 18), QImage::Format_RGB32);
    const QRect box(QPoint(0, 0), image.size());
    const QFont font = ClockFont();
    std::size_t tick = 0;
    for (auto _ : state) {
        PmTextLine line;
        benchmark::DoNotOptimize(
            line.Set(Seconds()[tick % Seconds().size()], font, &image, box, lineFlags));
        ++tick;
    }
}
BENCHMARK(BM_ShapeLineNextSecond);

// Painting after the tick: only the part Set named (arg 1) or the whole box (arg 0).
void BM_PaintNextSecond(benchmark::State& state) {
    QImage image(QSize(260, 18), QImage::Format_RGB32);
    const QRect box(QPoint(0, 0), image.size());
    const QFont font = ClockFont();
    const bool changedPartOnly = state.range(0) != 0;
    PmTextLine line;
    std::size_t tick = 0;
    for (auto _ : state) {
        const QRect changed =
            line.Set(Seconds()[tick % Seconds().size()], font, &image, box, lineFlags);
        QPainter painter(&image);
        const QRect area = changedPartOnly ? changed : box;
        painter.setClipRect(area);
        painter.fillRect(area, Qt::white);
        painter.setPen(Qt::black);
        line.Draw(painter);
        ++tick;
    }
}
BENCHMARK(BM_PaintNextSecond)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
