#pragma once

#include <QString>

namespace quillon::welcome {

// What the splash does on one tick of its slow timer.
struct TimelineStep {
    bool showText = false;
    // Empty while the text box keeps its first text.
    QString slogan;
    bool startOptimizer = false;
    bool end = false;
};

// The splash's course, counted in ticks of its 350 ms timer: the text box appears, the slogans
// follow one another, the optimizer is started once and the splash ends.
class SloganTimeline {
public:
    static constexpr int kIntervalMs = 350;
    static constexpr int kStartOptimizerTick = 71;
    static constexpr int kEndTick = 75;

    static QString initialText();
    // The slogan shown after the given number of ticks; empty before the first.
    static QString sloganAt(int tickCount);

    int tickCount() const { return m_tickCount; }
    // Counts one tick and tells what follows from it.
    TimelineStep advance();

private:
    int m_tickCount = 0;
};

} // namespace quillon::welcome
