// The credits line typed one character each 80 ms tick.
#include "optimizer/CreditsScroller.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer;

namespace {

const QString kHold(15, u' ');

// Ticks until line `n` starts (its first character is on show); returns the ticks taken.
int ticksUntilLineStarts(CreditsScroller& scroller, int n, int limit = 2000) {
    const QString first = scroller.line(n).left(1);
    for (int ticks = 1; ticks <= limit; ++ticks)
        if (scroller.tick() == first)
            return ticks;
    return -1;
}

} // namespace

TEST(CreditsScroller, LinesWithVersionsAndCdsPlayed) {
    MemorySettingsStore store;
    Settings settings(store);
    EXPECT_EQ(CreditsScroller::Interval.count(), 80);
    CreditsScroller absent(settings, {});
    const auto own = CreditsScroller::ownVersion();
    EXPECT_EQ(absent.line(0), QStringLiteral("Veskor QLN -1.-1.-1  QLN Optimizer %1.%2.%3")
                                      .arg(own.major)
                                      .arg(own.minor)
                                      .arg(own.revision) +
                                  kHold);
    EXPECT_EQ(absent.line(7), "QLN has played 0 CDs." + kHold) << "a missing count shows as 0";
    settings.save("CDs Played", "12");
    EXPECT_EQ(absent.line(7), "QLN has played 12 CDs." + kHold);
    EXPECT_TRUE(CreditsScroller(settings, {6, 0, 411}).line(0).startsWith("Veskor QLN 6.0.411  "));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(absent.line(n).endsWith(kHold)) << n;
        EXPECT_GT(absent.line(n).trimmed().size(), 10) << n;
    }
    EXPECT_EQ(absent.line(8), "");
}

TEST(CreditsScroller, TypesEachLineForItsLengthInTicks) {
    MemorySettingsStore store;
    Settings settings(store);
    CreditsScroller scroller(settings, {6, 0, 411});
    // The first tick after loading starts line 0.
    EXPECT_EQ(scroller.tick(), "V");
    for (int n = 1; n <= 6; ++n) {
        const QString previous = scroller.line(n - 1);
        // Line n-1 took one tick already; L ticks in all until line n starts.
        EXPECT_EQ(ticksUntilLineStarts(scroller, n), previous.size()) << "line " << n - 1;
    }
    // Line 7 is read when it starts, so a count written meanwhile shows.
    settings.save("CDs Played", "3");
    const QString line6 = scroller.line(6);
    EXPECT_EQ(ticksUntilLineStarts(scroller, 7), line6.size());
    const QString line7 = scroller.line(7);
    for (int i = 1; i < line7.size(); ++i)
        scroller.tick();
    EXPECT_EQ(scroller.caption(), line7);
    // The empty line 8 keeps line 7 one tick more; then line 0 starts on a cleared label.
    EXPECT_EQ(scroller.tick(), line7) << "the tick of line 8 types nothing";
    EXPECT_EQ(scroller.tick(), "V") << "line 0 again";
}

TEST(CreditsScroller, ResetStartsAgainAtLineZero) {
    MemorySettingsStore store;
    CreditsScroller scroller(Settings(store), {});
    for (int i = 0; i < 100; ++i)
        scroller.tick();
    scroller.reset();
    EXPECT_EQ(scroller.caption(), "");
    EXPECT_EQ(scroller.tick(), "V");
}
