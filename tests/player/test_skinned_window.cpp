// The wait for a skinned window's first frame, which start-up work that would stand in the
// frame's way (the tray icon, the media controls) goes through. Offscreen.
#include "player/SkinnedWindow.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace quillon;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// Long enough for the fallback for an unpainted window to have come and gone.
constexpr auto kPastFallback = 700ms;

void processEventsFor(std::chrono::milliseconds time) {
    QElapsedTimer clock;
    clock.start();
    waitUntil([&] { return clock.elapsed() >= time.count(); }, time + 1s);
}

TEST(SkinnedWindowTest, WorkAfterTheFirstFrameRunsOnceAfterThePaint) {
    SkinnedWindow window;
    window.resize(40, 30);
    QStringList events;
    QObject::connect(&window, &SkinnedWindow::firstPainted, [&] { events << "painted"; });
    window.afterFirstFrame(&window, [&] { events << "step"; });
    window.show();
    EXPECT_TRUE(events.isEmpty()) << "nothing runs before the event loop";
    ASSERT_TRUE(waitUntil([&] { return events.contains("step"); }, 5s));
    processEventsFor(kPastFallback);
    EXPECT_EQ(events, (QStringList{"painted", "step"}));

    // Asked for once the frame is there, it still comes from the event loop, once.
    window.afterFirstFrame(&window, [&] { events << "late step"; });
    EXPECT_EQ(events.size(), 2);
    processEventsFor(kPastFallback);
    EXPECT_EQ(events, (QStringList{"painted", "step", "late step"}));
}

TEST(SkinnedWindowTest, AWindowNeverShownGetsItsWorkAMomentLater) {
    SkinnedWindow window;
    int runs = 0;
    window.afterFirstFrame(&window, [&] { ++runs; });
    processEventsFor(100ms);
    EXPECT_EQ(runs, 0) << "the fallback waits for a frame that may yet come";
    ASSERT_TRUE(waitUntil([&] { return runs > 0; }, 5s));
    processEventsFor(kPastFallback);
    EXPECT_EQ(runs, 1);
}

TEST(SkinnedWindowTest, WorkWhoseContextIsGoneDoesNotRun) {
    SkinnedWindow window;
    auto context = std::make_unique<QObject>();
    int runs = 0;
    window.afterFirstFrame(context.get(), [&] { ++runs; });
    context.reset();
    window.show();
    processEventsFor(kPastFallback);
    EXPECT_EQ(runs, 0);
}

} // namespace
