/*
 * Checks that PatternCanvas paints one pass of a PatternGenerator into its 256 by 256 image,
 * calling the given callback before the first cell and whenever x comes round to zero. A twin
 * generator on the same seed replays the same cells to predict every pixel. A callback that
 * returns false abandons the pass, and a pass started from inside its own callback is refused.
 */
#include "tests/welcome/ScriptedRandom.h"
#include "welcome/PatternCanvas.h"
#include "welcome/PatternGenerator.h"

#include <gtest/gtest.h>

using quillon::welcome::PatternCanvas;
using quillon::welcome::PatternCell;
using quillon::welcome::PatternGenerator;
using quillon::welcome::test::ScriptedRandom;

namespace {

// A callback that never stops a pass.
bool letThrough() {
    return true;
}

// Every cell of a pass shows as a square of its own grey, whatever the passes before left.
TEST(PatternCanvasTest, APassPaintsEachCellAsASquareOfItsGrey) {
    // Two sources on the same seed give the same draws, so the twin walks the same cells with the
    // same greys as the painted generator.
    ScriptedRandom random(7), twinRandom(7);
    PatternGenerator generator(random.source()), twin(twinRandom.source());
    PatternCanvas canvas;
    for (int pass = 0; pass < 12; ++pass) {
        const int n = twin.gridSize();
        // Each cell is a square of 256 / N pixels: 16 for N = 16, one for N = 256.
        const int side = 256 / n;
        ASSERT_TRUE(canvas.paintPass(generator, letThrough));
        // The twin must go through beginPass, all N * N cells and chooseNextGridSize in that
        // order, as paintPass does, to stay in step with it.
        twin.beginPass();
        for (int i = 0; i < n * n; ++i) {
            const PatternCell cell = twin.nextCell();
            const QRgb expected = qRgb(cell.grey, cell.grey, cell.grey);
            for (int py = cell.y * side; py < (cell.y + 1) * side; ++py)
                for (int px = cell.x * side; px < (cell.x + 1) * side; ++px)
                    ASSERT_EQ(canvas.image().pixel(px, py), expected)
                        << "pass " << pass << ", N=" << n << ", pixel " << px << "," << py;
        }
        twin.chooseNextGridSize();
        ASSERT_EQ(generator.gridSize(), twin.gridSize()) << "a finished pass picks the next size";
    }
}

// What the canvas holds before anything is painted.
QImage black() {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(PatternCanvasTest, EventsGetThroughFirstAndWheneverXComesRoundToZero) {
    ScriptedRandom random;
    PatternGenerator generator(random.source());
    PatternCanvas canvas;
    for (int pass = 0; pass < 6; ++pass) {
        const int n = generator.gridSize();
        int calls = 0;
        ASSERT_TRUE(canvas.paintPass(generator, [&] {
            if (calls++ == 0 && pass == 0) {
                // Only the first call of the first pass comes before any painting at all.
                EXPECT_EQ(canvas.image(), black()) << "nothing is drawn before the first events";
            }
            return true;
        }));
        // One call before the first cell, plus one for each of the N times x comes round to 0.
        EXPECT_EQ(calls, n + 1) << "N=" << n;
    }
}

TEST(PatternCanvasTest, APassStopsWhenTheEventsCloseTheWindow) {
    ScriptedRandom random;
    PatternGenerator generator(random.source());
    PatternCanvas canvas;
    int calls = 0;
    // The callback lets the first two calls through and stops the pass at its third.
    EXPECT_FALSE(canvas.paintPass(generator, [&] { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(generator.gridSize(), 16) << "an abandoned pass picks no next size";
    // Less than two rounds of x, of 16 cells each, came before the stop.
    int painted = 0;
    // The first pass is on a grid of 16, so the top-left pixel of each 16-pixel square stands for
    // one cell.
    for (int y = 0; y < 256; y += 16)
        for (int x = 0; x < 256; x += 16)
            painted += canvas.image().pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 2 * 16);
}

TEST(PatternCanvasTest, APassStartedFromItsOwnEventsIsRefused) {
    ScriptedRandom random;
    PatternGenerator generator(random.source());
    PatternCanvas canvas;
    int outerCalls = 0;
    int nestedCalls = 0;
    bool nested = true;
    EXPECT_TRUE(canvas.paintPass(generator, [&] {
        if (outerCalls++ == 1)
            nested = canvas.paintPass(generator, [&] { return ++nestedCalls, true; });
        return true;
    }));
    EXPECT_FALSE(nested);
    EXPECT_EQ(nestedCalls, 0);
    // 17 is one call before the first cell plus 16 rounds of x, so the refused pass left the outer
    // one whole.
    EXPECT_EQ(outerCalls, 17) << "the pass went on over the grid of 16";
    EXPECT_TRUE(canvas.paintPass(generator, letThrough)) << "the next tick paints again";
}

} // namespace
