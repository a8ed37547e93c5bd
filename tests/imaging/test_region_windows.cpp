/*
 * Tests the list of windows that one cDIBSectionRegion shapes. setApplied with true lists a window
 * once and sets its mask from the region; with false it unlists the window and clears its mask.
 * Applied, AppliedToCount and hWndForIndex, which counts from 1, read the list. Destroy, a new
 * Create and destroying the object each clear the masks of listed windows and empty the list, and
 * a deleted window shows up as null.
 */
#include "imaging/cDIBSectionRegion.h"
#include "platform/RuntimeError.h"
#include "tests/imaging/ImagingTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quillon {
namespace {

using test::KeyColour;
using test::regionOf;
using test::samePixels;

class RegionWindows : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& window : windows) {
            window = std::make_unique<QWidget>();
            window->resize(3, 2);
        }
        shape.Create(*test::sectionFromRows({"#.#", "###"}), KeyColour);
    }

    // Walks indices 1 to AppliedToCount, since hWndForIndex counts from 1.
    std::vector<QWidget*> listed() const {
        std::vector<QWidget*> result;
        for (int i = 1; i <= shape.AppliedToCount(); ++i)
            result.push_back(shape.hWndForIndex(i));
        return result;
    }

    QWidget* window(int i) const { return windows[i].get(); }

    std::unique_ptr<QWidget> windows[3];
    cDIBSectionRegion shape;
    // The mask expected from the "#.#" over "###" shape that SetUp creates for windows sized 3×2
    // to match.
    const QRegion cut = regionOf({{0, 0, 1, 1}, {2, 0, 3, 1}, {0, 1, 3, 2}});
};

TEST_F(RegionWindows, AppliedTrueListsTheWindowAndShapesIt) {
    EXPECT_FALSE(shape.Applied(window(0)));
    shape.setApplied(window(0), true);
    EXPECT_TRUE(shape.Applied(window(0)));
    EXPECT_FALSE(shape.Applied(window(1)));
    EXPECT_EQ(shape.AppliedToCount(), 1);
    EXPECT_TRUE(samePixels(window(0)->mask(), cut));
}

TEST_F(RegionWindows, AppliedTrueTwiceListsTheWindowOnceAndShapesItAgain) {
    shape.setApplied(window(0), true);
    // Clearing the mask in between shows that the second call sets it again, while the window is
    // still listed only once.
    window(0)->clearMask();
    shape.setApplied(window(0), true);
    EXPECT_EQ(listed(), std::vector<QWidget*>{window(0)});
    EXPECT_TRUE(samePixels(window(0)->mask(), cut));
}

TEST_F(RegionWindows, RemovingTheMiddleWindowKeepsTheOthersInOrder) {
    for (int i = 0; i < 3; ++i)
        shape.setApplied(window(i), true);
    EXPECT_EQ(listed(), (std::vector<QWidget*>{window(0), window(1), window(2)}));
    shape.setApplied(window(1), false);
    EXPECT_EQ(listed(), (std::vector<QWidget*>{window(0), window(2)}));
    EXPECT_TRUE(window(1)->mask().isEmpty()) << "rectangular again";
    EXPECT_TRUE(samePixels(window(2)->mask(), cut));
    shape.setApplied(window(0), false);
    shape.setApplied(window(2), false);
    EXPECT_EQ(shape.AppliedToCount(), 0);
}

TEST_F(RegionWindows, AppliedFalseForAnUnlistedWindowMakesItRectangular) {
    shape.setApplied(window(0), true);
    window(1)->setMask(QRegion(0, 0, 1, 1));
    // Unlisting a window that was never listed still clears its mask and leaves the list as it
    // was.
    shape.setApplied(window(1), false);
    EXPECT_TRUE(window(1)->mask().isEmpty());
    EXPECT_EQ(listed(), std::vector<QWidget*>{window(0)});
}

TEST_F(RegionWindows, AnIndexOutsideTheListIsASubscriptError) {
    shape.setApplied(window(0), true);
    // With one window listed only index 1 is valid, so 0, 2 and -1 each raise SubscriptOutOfRange.
    for (const int index : {0, 2, -1}) {
        try {
            shape.hWndForIndex(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::RuntimeError::SubscriptOutOfRange);
        }
    }
}

TEST_F(RegionWindows, DestroyMakesEveryWindowRectangularAndEmptiesTheList) {
    shape.setApplied(window(0), true);
    shape.setApplied(window(1), true);
    shape.Destroy();
    EXPECT_EQ(shape.AppliedToCount(), 0);
    EXPECT_FALSE(shape.region().has_value());
    EXPECT_TRUE(window(0)->mask().isEmpty());
    EXPECT_TRUE(window(1)->mask().isEmpty());
}

TEST_F(RegionWindows, ANewShapeTakesTheOldOneOffItsWindows) {
    shape.setApplied(window(0), true);
    // A new Create takes the old mask off and empties the list, so the window must be applied
    // again to get the new shape.
    shape.Create(*test::sectionFromRows({"###", "###"}), KeyColour);
    EXPECT_EQ(shape.AppliedToCount(), 0);
    EXPECT_TRUE(window(0)->mask().isEmpty());
    shape.setApplied(window(0), true);
    EXPECT_TRUE(samePixels(window(0)->mask(), regionOf({{0, 0, 3, 2}})));
}

TEST_F(RegionWindows, WithoutARegionAppliedMakesTheWindowRectangular) {
    shape.Destroy();
    window(0)->setMask(QRegion(0, 0, 1, 1));
    // With no region the window is still listed, and its old mask is cleared rather than kept.
    shape.setApplied(window(0), true);
    EXPECT_TRUE(shape.Applied(window(0)));
    EXPECT_TRUE(window(0)->mask().isEmpty());
}

TEST_F(RegionWindows, AnAllKeyBitmapLeavesNothingOfTheWindow) {
    shape.Create(*test::sectionFromRows({"...", "..."}), KeyColour);
    shape.setApplied(window(0), true);
    // An empty region reads as no mask, so an all-key bitmap must give a non-empty mask lying
    // wholly outside the window's rectangle.
    EXPECT_FALSE(window(0)->mask().isEmpty()) << "an empty mask would mean no shape at all";
    EXPECT_TRUE(window(0)->mask().intersected(window(0)->rect()).isEmpty());
}

TEST_F(RegionWindows, ADeletedWindowIsSkipped) {
    shape.setApplied(window(0), true);
    shape.setApplied(window(1), true);
    windows[0].reset();
    // Index 1 is the deleted window, now reported as null. Destroy must still reach the remaining
    // window and empty the list.
    EXPECT_EQ(shape.hWndForIndex(1), nullptr);
    shape.Destroy();
    EXPECT_EQ(shape.AppliedToCount(), 0);
    EXPECT_TRUE(window(1)->mask().isEmpty());
}

TEST_F(RegionWindows, DestroyingTheObjectMakesItsWindowsRectangular) {
    auto owned = std::make_unique<cDIBSectionRegion>();
    owned->Create(*test::sectionFromRows({"#.#", "###"}), KeyColour);
    owned->setApplied(window(2), true);
    // Releasing the object alone, without Destroy, must take the shape off its window.
    owned.reset();
    EXPECT_TRUE(window(2)->mask().isEmpty());
}

} // namespace
} // namespace quillon
