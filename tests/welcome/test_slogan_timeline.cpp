/*
 * Runs SloganTimeline from its start to its end step and checks what the text box shows at chosen
 * ticks, and that the optimizer start and the end fall on fixed ticks. Index i of the stored steps
 * holds the step returned by the i-th call to advance, and index 0 is a default step for the time
 * before the first tick.
 */
#include "tests/support/TestSupport.h"
#include "welcome/SloganTimeline.h"

#include <gtest/gtest.h>

#include <vector>

using quillon::welcome::SloganTimeline;
using quillon::welcome::TimelineStep;

namespace {

// The same text the timeline gives as its initial text, as the last check of the first test
// confirms.
const QString kWelcome = "Welcome to Veskor \nQLN 6\n";

// The whole course, one step per tick, as the splash's slow timer would drive it.
std::vector<TimelineStep> runToTheEnd() {
    SloganTimeline timeline;
    std::vector<TimelineStep> steps{TimelineStep{}}; // index = tick count
    do
        steps.push_back(timeline.advance());
    while (!steps.back().end && steps.size() < 200);
    EXPECT_EQ(timeline.tickCount(), int(steps.size()) - 1);
    return steps;
}

// What the text box shows after a step: its first text until the first slogan.
QString shown(const TimelineStep& step) {
    if (!step.showText)
        return {};
    // An empty slogan maps to the first text, so the cases at ticks 17, 30 or 75 pass only if each
    // step after tick 10 carries its current slogan again.
    return step.slogan.isEmpty() ? kWelcome : step.slogan;
}

TEST(SloganTimelineTest, TheTextFollowsTheTickCount) {
    const std::vector<TimelineStep> steps = runToTheEnd();
    struct Case {
        int tick;
        QString text; // empty: the text box is still hidden
    };
    const Case cases[] = {
        {1, ""},
        {3, ""},
        {4, kWelcome},
        {9, kWelcome},
        {10, "Veskor QLN Is The Coolest CD Player On Earth"},
        {17, "Veskor QLN Is The Coolest CD Player On Earth"},
        {18, "QLN Features GEISS Visualization"},
        {23, "Full Skin Support and Editing"},
        {29, "Complete Transparency Support"},
        {30, "Complete Transparency Support"},
        {36, "New, Easy Skin Selection"},
        {42, "Internet Downloading of Skins"},
        {48, "QLN Is Different, For All The Different People"},
        {54, "Don't You Feel Different Today?"},
        {59, "Don't You Feel Different Today?"},
        {60, "Made by the Veskor Quillon team"},
        {66, "www.veskor.example"},
        {75, "www.veskor.example"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(steps.at(std::size_t(c.tick))), c.text) << "tick " << c.tick;
    EXPECT_EQ(SloganTimeline::initialText(), kWelcome);
}

TEST(SloganTimelineTest, TheOptimizerStartsOnceAtTick71AndTheEndComesAt75) {
    const std::vector<TimelineStep> steps = runToTheEnd();
    // 76 entries: the default one at index 0 plus one for each of 75 ticks.
    ASSERT_EQ(steps.size(), 76u) << "the end comes at tick 75";
    std::vector<int> starts;
    // Starting at 1 skips the default entry, which never starts anything.
    for (std::size_t tick = 1; tick < steps.size(); ++tick)
        if (steps[tick].startOptimizer)
            starts.push_back(int(tick));
    EXPECT_EQ(starts, std::vector<int>{71});
}

} // namespace
