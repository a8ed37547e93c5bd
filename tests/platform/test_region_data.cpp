/*
 * Checks RegionData, which turns a QRegion into a little-endian byte record and back. The record
 * is an 8-word header (32, 1, the rectangle count, 16 bytes per rectangle, then the bounding
 * rectangle) followed by left, top, right and bottom for each rectangle. create accepts only
 * rectangles in band order and within the coordinate limit, and returns no value otherwise. A
 * seeded random test checks that any record it accepts encodes and reads back the same.
 */
#include "platform/graphics/RegionData.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillon::platform;
using quillon::test::littleEndian32;

namespace {

QByteArray record(std::initializer_list<int32_t> rectEdges) {
    const int32_t count = int32_t(rectEdges.size() / 4);
    // The bound words are all zero here, and create still accepts the record when its rectangles
    // are valid.
    return littleEndian32({32, 1, count, 16 * count, 0, 0, 0, 0}) + littleEndian32(rectEdges);
}

TEST(RegionDataTest, EncodesHeaderBoundAndRectanglesLittleEndian) {
    const QRegion region = QRegion(2, 1, 3, 2) + QRegion(0, 3, 7, 1);
    // (2,1,3,2) and (0,3,7,1) become the rectangles 2,1,5,3 and 0,3,7,4, with right and bottom
    // exclusive. The bound is 0,1,7,4, and the rectangles take 2 × 16 = 32 bytes.
    EXPECT_EQ(RegionData::encode(region),
              littleEndian32({32, 1, 2, 32, 0, 1, 7, 4, 2, 1, 5, 3, 0, 3, 7, 4}));
    EXPECT_EQ(RegionData::encode(QRegion()), littleEndian32({32, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(RegionDataTest, GetAnswersTheSizeAndWantsABufferThatLarge) {
    const QRegion region(0, 0, 4, 4);
    // One rectangle needs 32 + 16 = 48 bytes. A null buffer asks for that size, and a buffer one
    // byte short gets 0.
    EXPECT_EQ(RegionData::get(region, 0, nullptr), 48);
    char buffer[48];
    EXPECT_EQ(RegionData::get(region, 47, buffer), 0);
    EXPECT_EQ(RegionData::get(region, 48, buffer), 48);
}

TEST(RegionDataTest, ReadsRectanglesInBandOrderOnly) {
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<QRegion> expected;
    } cases[] = {
        {"two bands", record({0, 0, 4, 2, 1, 2, 3, 5}), QRegion(0, 0, 4, 2) + QRegion(1, 2, 2, 3)},
        {"two in a band", record({0, 0, 1, 2, 3, 0, 4, 2}),
         QRegion(0, 0, 1, 2) + QRegion(3, 0, 1, 2)},
        {"touching in a band are joined", record({0, 0, 1, 2, 1, 0, 4, 2}), QRegion(0, 0, 4, 2)},
        {"negative coordinates", record({-5, -5, -1, -2}), QRegion(-5, -5, 4, 3)},
        {"no rectangles", record({}), QRegion()},
        {"bands out of order", record({0, 2, 4, 3, 0, 0, 4, 2}), std::nullopt},
        {"overlapping bands", record({0, 0, 4, 2, 0, 1, 4, 3}), std::nullopt},
        {"overlapping in a band", record({0, 0, 3, 2, 2, 0, 4, 2}), std::nullopt},
        {"right to left in a band", record({3, 0, 4, 2, 0, 0, 1, 2}), std::nullopt},
        {"a band of two heights", record({0, 0, 1, 2, 3, 0, 4, 3}), std::nullopt},
        {"empty rectangle", record({0, 0, 0, 2}), std::nullopt},
        {"at the coordinate limit", record({-(1 << 27), 0, 1 << 27, 1}),
         QRegion(-(1 << 27), 0, 1 << 28, 1)},
        {"past the coordinate limit", record({-(1 << 27) - 1, 0, 0, 1}), std::nullopt},
        {"the extremes", record({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto region = RegionData::create(c.bytes);
        ASSERT_EQ(region.has_value(), c.expected.has_value()) << c.what;
        if (region) {
            // An empty symmetric difference shows the two regions cover the same points, however
            // each is split into rectangles.
            EXPECT_TRUE(region->xored(*c.expected).isEmpty()) << c.what;
        }
    }
}

TEST(RegionDataTest, RefusesMoreThanAnyRegionNeeds) {
    const QByteArray bytes(RegionData::MaxSize + 16, '\0');
    EXPECT_FALSE(RegionData::create(bytes).has_value());
}

// A seeded stand-in for the fuzzer, run with every test: random and damaged records are refused
// or give a region that encodes and reads back the same.
TEST(RegionDataTest, RandomAndDamagedRecordsAreReadSafely) {
    std::mt19937 random(1212);
    QRegion base;
    for (int i = 0; i < 40; ++i)
        base += QRegion(int(random() % 200), int(random() % 200), 1 + int(random() % 30),
                        1 + int(random() % 30));
    const QByteArray good = RegionData::encode(base);
    int accepted = 0;
    // Every tenth round is up to 199 random bytes. The other rounds damage a good record one to
    // three times, each time either truncating it (one time in four) or flipping one bit.
    for (int round = 0; round < 30000; ++round) {
        QByteArray bytes = good;
        if (round % 10 == 0) {
            bytes = QByteArray(int(random() % 200), '\0');
            for (char& c : bytes)
                c = char(random());
        } else {
            const int damage = 1 + int(random() % 3);
            for (int i = 0; i < damage && !bytes.isEmpty(); ++i) {
                const qsizetype at = qsizetype(random() % bytes.size());
                if (random() % 4 == 0)
                    bytes.truncate(at);
                else
                    bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
            }
        }
        const auto region = RegionData::create(bytes);
        if (!region)
            continue;
        ++accepted;
        const auto again = RegionData::create(RegionData::encode(*region));
        ASSERT_TRUE(again.has_value()) << "round " << round;
        ASSERT_TRUE(again->xored(*region).isEmpty()) << "round " << round;
    }
    // At least one damaged record must still be accepted, so the round trip is actually exercised.
    EXPECT_GT(accepted, 0);
}

} // namespace
