// A shaped window on a real X display: the cut-out pixels show the window behind it.
#include "imaging/cDIBSection.h"
#include "imaging/cDIBSectionRegion.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Frameless and outside the window manager, the window sits exactly at its geometry with no
// border. For the place used below, window pixel (x, y) is therefore screen pixel (100 + x, 100 +
// y).
std::unique_ptr<QWidget> plainWindow(const QColor& colour, const QRect& geometry) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint |
                                                         Qt::X11BypassWindowManagerHint);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    // The palette colour with auto-fill paints the whole window in one flat colour, which the
    // probes read back.
    window->setAutoFillBackground(true);
    window->setGeometry(geometry);
    return window;
}

QRgb screenPixel(int x, int y) {
    // Window id 0 grabs from the whole screen, so x and y are screen coordinates.
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
}

TEST(RegionOnScreen, CutOutPixelsShowTheWindowBehind) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QRect place(100, 100, 40, 30);
    const QRgb green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
    const auto behind = plainWindow(green, place);
    behind->show();
    // Waits until the green window is drawn, so that a green probe later can only come through a
    // cut.
    ASSERT_TRUE(test::waitUntil([&] { return screenPixel(110, 110) == green; }));

    // A bitmap with a whole column band and a square hole of the key colour.
    QStringList rows;
    for (int y = 0; y < place.height(); ++y) {
        QString row;
        for (int x = 0; x < place.width(); ++x) {
            const bool band = x >= 10 && x < 20;
            const bool hole = x >= 30 && x < 35 && y >= 10 && y < 15;
            row += band || hole ? u'.' : u'#';
        }
        rows << row;
    }
    const auto dib = test::sectionFromRows(rows);
    cDIBSectionRegion shape;
    shape.Create(*dib, test::KeyColour);

    const auto shaped = plainWindow(QColor(red), place);
    shape.setApplied(shaped.get(), true);
    shaped->show();
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{5, 5, red},   {15, 5, green},  {15, 29, green},
                  {25, 20, red}, {32, 12, green}, {36, 12, red}};
    // (15, 5) and (15, 29) lie in the band at its top and bottom, and (32, 12) lies in the hole.
    // (5, 5), (25, 20) and (36, 12) are kept pixels beside them.
    for (const auto& p : probes)
        EXPECT_TRUE(test::waitUntil([&] { return screenPixel(100 + p.x, 100 + p.y) == p.colour; },
                                    std::chrono::seconds(5)))
            << "pixel " << p.x << ',' << p.y;

    // Taking the shape off must bring back red over the band, so the mask is cleared and not left
    // in place.
    shape.setApplied(shaped.get(), false);
    EXPECT_TRUE(test::waitUntil([&] { return screenPixel(115, 105) == red; }))
        << "rectangular again";
}

} // namespace
} // namespace quillon
