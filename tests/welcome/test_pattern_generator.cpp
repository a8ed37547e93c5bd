/*
 * Checks PatternGenerator: every pass covers its N by N grid exactly once, the walk's multipliers
 * and increments come from the draws in a fixed order, the next grid size is a power of two chosen
 * by one draw, and greys round halves to even. ScriptedRandom supplies exact draws where their
 * values matter and a seeded sequence elsewhere. A pass is begun with beginPass, read with
 * nextCell cellsPerPass times and followed by chooseNextGridSize.
 */
#include "tests/welcome/ScriptedRandom.h"
#include "welcome/PatternGenerator.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using quillon::welcome::PatternCell;
using quillon::welcome::PatternGenerator;
using quillon::welcome::test::constantRandom;
using quillon::welcome::test::ScriptedRandom;

namespace {

// Runs one pass and checks that it visits every cell of the grid once, within the grid, with x
// coming round to 0 once every N cells and greys within a byte.
void expectWholeGridOnce(PatternGenerator& generator, const std::string& context) {
    const int n = generator.gridSize();
    generator.beginPass();
    // visits is indexed by y * N + x, one counter per cell.
    std::vector<int> visits(std::size_t(n * n), 0);
    int wraps = 0;
    for (int i = 0; i < generator.cellsPerPass(); ++i) {
        const PatternCell cell = generator.nextCell();
        ASSERT_TRUE(cell.x >= 0 && cell.x < n && cell.y >= 0 && cell.y < n)
            << context << ": cell " << cell.x << "," << cell.y << " outside the grid of " << n;
        // Greys are kept below 255, in the range 0 to 254.
        ASSERT_TRUE(cell.grey >= 0 && cell.grey < 255) << context;
        // xWrapped must flag exactly the cells whose x is 0.
        EXPECT_EQ(cell.xWrapped, cell.x == 0) << context;
        ++visits[std::size_t(cell.y * n + cell.x)];
        wraps += cell.xWrapped;
    }
    for (int i = 0; i < n * n; ++i)
        ASSERT_EQ(visits[std::size_t(i)], 1)
            << context << ": cell " << i % n << "," << i / n << " of the grid of " << n;
    // Each of the N rows has one cell with x equal to 0, so a whole pass wraps N times.
    EXPECT_EQ(wraps, n) << context;
}

// Sets the grid size that the next pass uses.
void growTo(PatternGenerator& generator, ScriptedRandom& random, int n) {
    // power ends as the smallest value with 2 << power at least n: n = 16 gives 3 and the draw 3.5
    // / 8 = 0.4375, the middle of the eighth that yields 16.
    int power = 0;
    while ((2 << power) < n)
        ++power;
    random.script({(power + 0.5) / 8});
    generator.chooseNextGridSize();
    ASSERT_EQ(generator.gridSize(), n);
}

TEST(PatternGeneratorTest, EveryPassVisitsEveryCellOnceAtEveryGridSize) {
    // Even a constant source starts on a grid of 16.
    EXPECT_EQ(PatternGenerator(constantRandom(0.5)).gridSize(), 16) << "the first pass";
    // Seeded walks, and the plainest and the widest multipliers and increments.
    for (int n = 2; n <= 256; n *= 2) {
        for (std::optional<double> r : {std::optional<double>(), {0.0}, {0.999999}}) {
            ScriptedRandom random;
            PatternGenerator generator(random.source());
            growTo(generator, random, n);
            // The constant is set only after growTo's scripted size draw has been used.
            if (r)
                random.always(*r);
            expectWholeGridOnce(generator, "N=" + std::to_string(n) +
                                               (r ? ", r=" + std::to_string(*r) : ", seeded"));
        }
    }
}

// The cell carries over from pass to pass, also from a bigger grid to a smaller one.
TEST(PatternGeneratorTest, PassesInARowEachCoverTheirWholeGrid) {
    for (quint32 seed : {1u, 2u, 3u}) {
        ScriptedRandom random(seed);
        PatternGenerator generator(random.source());
        for (int pass = 0; pass < 120; ++pass) {
            expectWholeGridOnce(generator,
                                "seed " + std::to_string(seed) + ", pass " + std::to_string(pass));
            // An ASSERT in the helper returns only from the helper, so this stops at the first
            // pass that fails.
            if (::testing::Test::HasFatalFailure())
                return;
            // The seeded draws move the size up and down, so bigger grids are followed by smaller
            // ones too.
            generator.chooseNextGridSize();
        }
    }
}

TEST(PatternGeneratorTest, EachPassDrawsItsWalkInOrder) {
    struct Case {
        int n;
        std::initializer_list<double> draws; // grey, a1, a2, c1, c2
        PatternGenerator::Walk walk;
    };
    const Case cases[] = {
        {16, {0.1, 0.0, 0.5, 0.25, 0.99}, {1, 9, 5, 15}},
        {16, {0.1, 0.999, 0.999, 0.999, 0.999}, {13, 13, 15, 15}},
        {256, {0.1, 0.5, 0.0, 0.5, 0.0}, {129, 1, 129, 1}},
        {2, {0.1, 0.999, 0.999, 0.999, 0.999}, {1, 1, 1, 1}},
        {4, {0.1, 0.75, 0.999, 0.75, 0.49}, {1, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        PatternGenerator generator(random.source());
        growTo(generator, random, c.n);
        // These five draws follow growTo's size draw, so beginPass takes them in the order listed.
        random.script(c.draws);
        generator.beginPass();
        const PatternGenerator::Walk& walk = generator.walk();
        EXPECT_EQ(walk.a1, c.walk.a1) << "N=" << c.n;
        EXPECT_EQ(walk.a2, c.walk.a2) << "N=" << c.n;
        EXPECT_EQ(walk.c1, c.walk.c1) << "N=" << c.n;
        EXPECT_EQ(walk.c2, c.walk.c2) << "N=" << c.n;
    }
}

TEST(PatternGeneratorTest, TheNextGridSizeIsAPowerOfTwoUpTo256) {
    // Each eighth of the range doubles the size: 0.3 * 8 = 2.4 falls in the third eighth, giving 2
    // << 2 = 8; 0.124 and 0.125 straddle the step from 2 to 4.
    const std::pair<double, int> cases[] = {{0.0, 2},  {0.124, 2},   {0.125, 4},     {0.3, 8},
                                            {0.5, 32}, {0.874, 128}, {0.999999, 256}};
    for (const auto& [r, n] : cases) {
        PatternGenerator generator(constantRandom(r));
        generator.chooseNextGridSize();
        EXPECT_EQ(generator.gridSize(), n) << "r=" << r;
    }
}

TEST(PatternGeneratorTest, GreyLevelsRoundHalvesToEven) {
    // Start of the pass: 0 * 9 + 3.5 rounds to 4. Then 39.5 -> 40, 363.5 -> 364 = 109 mod 255,
    // and 984.5 -> 984 (not 985) = 219 mod 255.
    PatternGenerator generator(constantRandom(0.5));
    // Every draw is 0.5 here.
    generator.beginPass();
    std::vector<int> greys;
    for (int i = 0; i < 3; ++i)
        greys.push_back(generator.nextCell().grey);
    EXPECT_EQ(greys, (std::vector<int>{40, 109, 219}));
}

} // namespace
