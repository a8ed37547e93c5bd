/*
 * Maps the slow timer's tick count to what the splash shows and does, from a fixed table of
 * slogans and tick thresholds.
 */
#include "welcome/SloganTimeline.h"

#include <array>

namespace quillon::welcome {
namespace {

struct Slogan {
    int after; // shown once the tick count is above this
    const char* text;
};

constexpr std::array kSlogans{
    Slogan{9, "Veskor QLN Is The Coolest CD Player On Earth"},
    Slogan{17, "QLN Features GEISS Visualization"},
    Slogan{22, "Full Skin Support and Editing"},
    Slogan{28, "Complete Transparency Support"},
    Slogan{35, "New, Easy Skin Selection"},
    Slogan{41, "Internet Downloading of Skins"},
    Slogan{47, "QLN Is Different, For All The Different People"},
    Slogan{53, "Don't You Feel Different Today?"},
    Slogan{59, "Made by the Veskor Quillon team"},
    Slogan{65, "www.veskor.example"},
};

constexpr int kShowTextAfter = 3;

} // namespace

QString SloganTimeline::initialText() {
    return QStringLiteral("Welcome to Veskor \nQLN 6\n");
}

QString SloganTimeline::sloganAt(int tickCount) {
    QString slogan;
    // The table is in ascending order, so the last threshold passed wins: tick 20 passes 9 and 17,
    // not 22, giving the second slogan; ticks up to 9 give empty.
    for (const Slogan& s : kSlogans)
        if (tickCount > s.after)
            slogan = QString::fromUtf8(s.text);
    return slogan;
}

TimelineStep SloganTimeline::advance() {
    ++m_tickCount;
    TimelineStep step;
    step.showText = m_tickCount > kShowTextAfter;
    step.slogan = sloganAt(m_tickCount);
    // Equality fires the optimizer on tick 71 alone; the end holds from tick 75, about 26 seconds
    // in.
    step.startOptimizer = m_tickCount == kStartOptimizerTick;
    step.end = m_tickCount >= kEndTick;
    return step;
}

} // namespace quillon::welcome
