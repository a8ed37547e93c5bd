// One pass of the splash's pattern at its largest grid, 65,536 cells: it has to stay well within
// one tick of the 350 ms slogan timer, which can be late by at most one pass.
#include "welcome/PatternCanvas.h"
#include "welcome/PatternGenerator.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <optional>

using quillon::welcome::PatternCanvas;
using quillon::welcome::PatternGenerator;

namespace {

// Random numbers, except that the next grid size can be forced to the largest.
class LargestGrid {
public:
    LargestGrid()
        : m_generator([this] {
              if (m_forced) {
                  m_forced = false;
                  return 0.999999;
              }
              return m_random.generateDouble();
          }) {}

    PatternGenerator& generator() {
        m_forced = true;
        m_generator.chooseNextGridSize();
        return m_generator;
    }

private:
    QRandomGenerator m_random{42};
    bool m_forced = false;
    PatternGenerator m_generator;
};

// Times passes at the largest grid only; picking that grid is left out.
void timePasses(benchmark::State& state, const PatternCanvas::LetEventsThrough& letEventsThrough) {
    LargestGrid grid;
    PatternCanvas canvas;
    for (auto _ : state) {
        state.PauseTiming();
        PatternGenerator& generator = grid.generator();
        state.ResumeTiming();
        benchmark::DoNotOptimize(canvas.paintPass(generator, letEventsThrough));
    }
}

void PatternPassAt256(benchmark::State& state) {
    timePasses(state, [] { return true; });
}
BENCHMARK(PatternPassAt256)->Unit(benchmark::kMillisecond);

// The same pass letting events through 257 times, as the window does.
void PatternPassAt256WithEvents(benchmark::State& state) {
    timePasses(state, [] {
        QCoreApplication::processEvents();
        return true;
    });
}
BENCHMARK(PatternPassAt256WithEvents)->Unit(benchmark::kMillisecond);

// Showing a pass: the picture stretched over a 1280 x 1024 window, as each repaint does.
void ShowPatternOnAWholeScreen(benchmark::State& state) {
    LargestGrid grid;
    PatternCanvas canvas;
    canvas.paintPass(grid.generator(), [] { return true; });
    QImage window(1280, 1024, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(window.rect(), canvas.image());
    }
}
BENCHMARK(ShowPatternOnAWholeScreen)->Unit(benchmark::kMillisecond);

} // namespace
