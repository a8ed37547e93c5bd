/*
 * Checks how cDIBSectionRegion::Create turns a bitmap into a window shape: pixels matching the key
 * colour are cut out, and the rest is kept as a QRegion. Test bitmaps are drawn as rows of
 * characters, and the cases show that '.' is a key pixel. regionOf takes left, top, right and
 * bottom, with the right and bottom edges exclusive. Hand-written cases cover edges, corners, thin
 * bitmaps and near-key colours. A randomized test compares each result with a slow
 * column-by-column cut and then checks it pixel by pixel.
 */
#include "imaging/cDIBSection.h"
#include "imaging/cDIBSectionRegion.h"
#include "tests/imaging/ImagingTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace quillon {
namespace {

using test::describe;
using test::KeyColour;
using test::regionOf;
using test::samePixels;
using test::sectionFromRows;

// A missing region is reported, then treated as empty, so the caller's comparison still runs and
// prints both shapes.
QRegion regionFromRows(const QStringList& rows, uint32_t key = KeyColour) {
    const auto dib = sectionFromRows(rows);
    cDIBSectionRegion shape;
    shape.Create(*dib, key);
    EXPECT_TRUE(shape.region().has_value());
    return shape.region().value_or(QRegion());
}

// The shape cut the long way: the whole bitmap, with every vertical run of key pixels taken out
// by exclusive-or, a column at a time.
QRegion cutByColumnRuns(const cDIBSection& dib, uint32_t key) {
    // The key holds blue in bits 16 to 23, green in bits 8 to 15 and red in bits 0 to 7, so its
    // top byte takes no part in the match.
    const uint8_t blue = uint8_t(key >> 16), green = uint8_t(key >> 8), red = uint8_t(key);
    QRegion region(0, 0, dib.Width(), dib.Height());
    for (int x = 0; x < dib.Width(); ++x) {
        int top = -1;
        // Running y one past the last row acts as an opaque sentinel, so a run that reaches the
        // bottom edge is still closed. For a two-row column of ".", "." the run opens at y 0 and
        // is cut at y 2 with height 2.
        for (int y = 0; y <= dib.Height(); ++y) {
            bool transparent = false;
            if (y < dib.Height()) {
                const auto [b, g, r] = test::pixelBytes(dib, x, y);
                transparent = b == blue && g == green && r == red;
            }
            if (transparent && top < 0)
                top = y;
            if (!transparent && top >= 0) {
                // Runs in one column never overlap and lie inside the starting rectangle, so
                // exclusive-or removes exactly the run.
                region ^= QRegion(x, top, 1, y - top);
                top = -1;
            }
        }
    }
    return region;
}

TEST(RegionBuilding, CutsEveryRunOfKeyPixels) {
    const struct {
        const char* what;
        QStringList rows;
        QRegion expected;
    } cases[] = {
        {"no key pixel", {"###", "###"}, regionOf({{0, 0, 3, 2}})},
        {"only key pixels", {"...", "...", "..."}, QRegion()},
        {"one pixel",
         {"###", "#.#", "###"},
         regionOf({{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}})},
        {"a run at the top",
         {"#.#", "#.#", "###"},
         regionOf({{0, 0, 1, 3}, {2, 0, 3, 3}, {1, 2, 2, 3}})},
        {"a run at the bottom",
         {"###", "#.#", "#.#"},
         regionOf({{0, 0, 3, 1}, {0, 1, 1, 3}, {2, 1, 3, 3}})},
        {"a whole column", {"#.#", "#.#", "#.#"}, regionOf({{0, 0, 1, 3}, {2, 0, 3, 3}})},
        {"two runs in a column", {"#.", "##", "#."}, regionOf({{0, 0, 1, 3}, {1, 1, 2, 2}})},
        {"the corners",
         {".##.", "####", ".##."},
         regionOf({{1, 0, 3, 1}, {0, 1, 4, 2}, {1, 2, 3, 3}})},
        {"one pixel wide", {"#", ".", "#"}, regionOf({{0, 0, 1, 1}, {0, 2, 1, 3}})},
        {"one pixel high", {"#..#."}, regionOf({{0, 0, 1, 1}, {3, 0, 4, 1}})},
        {"colours one step off the key stay", {"rgb", "..."}, regionOf({{0, 0, 3, 1}})},
    };
    // In "a run at the top", column 1 is key in rows 0 and 1, so only its bottom pixel {1, 2, 2,
    // 3} is kept beside the two full side columns.
    for (const auto& c : cases) {
        const QRegion region = regionFromRows(c.rows);
        EXPECT_TRUE(samePixels(region, c.expected))
            << c.what << ": got " << describe(region) << ", expected " << describe(c.expected);
    }
}

// The three keys differ only in their top byte, and each must give the same shape as the default
// key.
TEST(RegionBuilding, IgnoresTheBitsAboveTheColour) {
    const QStringList rows{"#.#", "...", "##."};
    const QRegion plain = regionFromRows(rows);
    for (const uint32_t key : {0xFF8000FFu, 0x018000FFu, 0x808000FFu})
        EXPECT_TRUE(samePixels(regionFromRows(rows, key), plain)) << std::hex << key;
}

TEST(RegionBuilding, TheDefaultKeyIsBlack) {
    QImage picture = test::pictureFromRows({"##", "##"});
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    cDIBSectionRegion shape;
    shape.Create(dib);
    EXPECT_TRUE(samePixels(*shape.region(), regionOf({{0, 0, 1, 1}, {0, 1, 2, 2}})));
}

// After ClearUp the section holds no pixels, and the result must be no region at all rather than
// an empty one.
TEST(RegionBuilding, AnEmptySectionGivesNoRegion) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    dib.ClearUp();
    cDIBSectionRegion shape;
    shape.Create(dib, KeyColour);
    EXPECT_FALSE(shape.region().has_value());
}

// The expected shape keeps nothing of the first bitmap's bottom row at (1, 1), so the second
// Create replaces the region instead of adding to it.
TEST(RegionBuilding, ANewRegionReplacesTheOldOne) {
    cDIBSectionRegion shape;
    shape.Create(*sectionFromRows({"..", "##"}), KeyColour);
    shape.Create(*sectionFromRows({"#.", "#."}), KeyColour);
    EXPECT_TRUE(samePixels(*shape.region(), regionOf({{0, 0, 1, 2}})));
}

// Random bitmaps, from sparse to dense in key pixels: the shape is exactly the opaque pixels,
// the same as cutting column runs one by one.
TEST(RegionBuilding, MatchesTheOpaquePixelsOfRandomBitmaps) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + int(random() % 40), height = 1 + int(random() % 40);
        // Density steps through 0, 1/9, 2/9 … 1 in each ten rounds, so bitmaps with no key pixel
        // and bitmaps of key pixels only both occur.
        const double density = (round % 10) / 9.0;
        std::bernoulli_distribution isKey(density);
        QStringList rows;
        for (int y = 0; y < height; ++y) {
            QString row;
            for (int x = 0; x < width; ++x)
                row += isKey(random) ? u'.' : (random() % 2 ? u'#' : u'r');
            rows << row;
        }
        const auto dib = sectionFromRows(rows);
        cDIBSectionRegion shape;
        shape.Create(*dib, KeyColour);
        ASSERT_TRUE(shape.region().has_value());
        const QRegion& region = *shape.region();
        ASSERT_TRUE(samePixels(region, cutByColumnRuns(*dib, KeyColour)))
            << rows.join(u'\n').toStdString();
        // Each pixel is also checked on its own, so a mistake shared by both cuts would still be
        // caught.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(region.contains(QPoint(x, y)), rows[y][x] != u'.')
                    << x << ',' << y << " in round " << round;
    }
}

} // namespace
} // namespace quillon
