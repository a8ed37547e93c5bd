#pragma once

#include <QRect>
#include <QSize>

// Where the options window's picture leaves room for its controls, in pixels. The picture
// generator draws the panels here and the window places its controls on them.
namespace quillon::optimizer::OptimizerLayout {

inline constexpr QSize Window{500, 400};
inline constexpr QRect Title{0, 0, 500, 34};
inline constexpr QRect Scroller{22, 50, 456, 22};
// The column of page labels on the left and the page to their right. The options and
// visualisation frames are moved to their twip positions (1550, 1325) and (1500, 1325).
inline constexpr QRect Tabs{14, 88, 80, 170};
inline constexpr QRect Page{100, 84, 386, 276};
inline constexpr QRect SkinList{106, 90, 130, 176};
inline constexpr QRect Preview{246, 90, 232, 176};
inline constexpr QRect Close{400, 368, 80, 20};

} // namespace quillon::optimizer::OptimizerLayout
