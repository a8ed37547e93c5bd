/*
 * Checks the text-to-value conversions: each gives an empty optional for text it cannot convert,
 * accepts surrounding spaces, and rounds fractions to the nearest integer, with halves going to
 * the even neighbour.
 */
#include "player/settings/ValueConversion.h"

#include <gtest/gtest.h>

using namespace quillon::ValueConversion;

namespace {

struct BooleanCase {
    const char* text;
    std::optional<bool> expected;
};

TEST(ValueConversionTest, Booleans) {
    // True or False in any letter case, or any number, where zero is false and every other value
    // is true; a comma as decimal point, empty text and other words give no value.
    const BooleanCase cases[] = {
        {"True", true}, {"False", false}, {"tRUE", true}, {"FALSE", false}, {" True ", true},
        {"0", false},   {"-1", true},     {"1", true},    {"0.0", false},   {"2.5", true},
        {"", {}},       {"yes", {}},      {"Truee", {}},  {"1,5", {}},
    };
    for (const BooleanCase& c : cases)
        EXPECT_EQ(toBoolean(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ValueConversionTest, Integers) {
    EXPECT_EQ(toInt16("1500"), 1500);
    EXPECT_EQ(toInt16(" -7 "), -7);
    EXPECT_EQ(toInt16("32767"), 32767);
    // 32768 is one past the int16 maximum and gives no value instead of wrapping, while -32768 is
    // in range.
    EXPECT_EQ(toInt16("32768"), std::nullopt);
    EXPECT_EQ(toInt16("-32768"), -32768);
    EXPECT_EQ(toInt16("2.5"), 2); // half to even
    EXPECT_EQ(toInt16("3.5"), 4);
    EXPECT_EQ(toInt16("1500.6"), 1501);
    EXPECT_EQ(toInt16("abc"), std::nullopt);
    EXPECT_EQ(toInt16(""), std::nullopt);
    EXPECT_EQ(toInt32("2147483647"), 2147483647);
    EXPECT_EQ(toInt32("2147483648"), std::nullopt);
    // Exponent notation converts, while nan and inf give no value.
    EXPECT_EQ(toInt32("1e3"), 1000);
    EXPECT_EQ(toInt32("nan"), std::nullopt);
    EXPECT_EQ(toInt32("inf"), std::nullopt);
}

TEST(ValueConversionTest, Singles) {
    EXPECT_EQ(toSingle("1500"), 1500.0f);
    EXPECT_EQ(toSingle("-12.25"), -12.25f);
    // 1e39 lies beyond the float range, so it gives no value rather than infinity.
    EXPECT_EQ(toSingle("1e39"), std::nullopt);
    EXPECT_EQ(toSingle("12px"), std::nullopt);
}

} // namespace
