/*
 * Exercises the bitmap layer. DibSection holds bottom-up rows of 24-bit pixels, MemoryDC selects a
 * bitmap into itself, and BitBlt copies between DCs, clipped to both bitmaps. Window regions, the
 * clipboard and resource names are tested alongside. Tests build sections with makeDib and fill
 * them with paintNumbers, so every pixel is told apart, then compare raw bytes reached through
 * imageRow.
 */
#include "platform/ResourceLibrary.h"
#include "platform/Resources.h"
#include "platform/graphics/BitBlt.h"
#include "platform/graphics/Clipboard.h"
#include "platform/graphics/DibSection.h"
#include "platform/graphics/ImageBitmap.h"
#include "platform/graphics/MemoryDC.h"
#include "platform/graphics/PainterDC.h"
#include "platform/graphics/ScreenDC.h"
#include "platform/graphics/WindowRegion.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace quillon::platform;

namespace {

// The default header with only a size set is a valid 24-bit, uncompressed bitmap: the unchanged "3
// x 2" case below is accepted.
std::unique_ptr<DibSection> makeDib(int width, int height) {
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    return DibSection::create(nullptr, header, DIB_RGB_COLORS);
}

// Every pixel of the bitmap a different colour.
void paintNumbers(DibSection& dib, int seed) {
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x) {
            // Three bytes per pixel, in blue, green, red order; the test of pixels() reads them
            // back as qRgb(p[2], p[1], p[0]).
            uint8_t* p = dib.imageRow(y) + 3 * x;
            p[0] = uint8_t(seed + x), p[1] = uint8_t(y), p[2] = uint8_t(seed * 7 + x * y);
        }
}

// Each case changes one field of a valid 3 x 2 header. 30000 x 30000 x 3 bytes is about 2.7 GB,
// and INT_MAX pixels of 3 bytes make a single row over 2 GB.
TEST(DibSectionTest, AcceptsOnlyPositive24BitUncompressedBitmaps) {
    const struct {
        const char* what;
        void (*change)(BitmapInfoHeader&);
        bool made;
    } cases[] = {
        {"24 bits, 3 x 2", [](BitmapInfoHeader&) {}, true},
        {"32 bits", [](BitmapInfoHeader& h) { h.biBitCount = 32; }, false},
        {"compressed", [](BitmapInfoHeader& h) { h.biCompression = 1; }, false},
        {"two planes", [](BitmapInfoHeader& h) { h.biPlanes = 2; }, false},
        {"another header size", [](BitmapInfoHeader& h) { h.biSize = 108; }, false},
        {"top-down", [](BitmapInfoHeader& h) { h.biHeight = -2; }, false},
        {"no width", [](BitmapInfoHeader& h) { h.biWidth = 0; }, false},
        {"over 2 GB", [](BitmapInfoHeader& h) { h.biWidth = h.biHeight = 30000; }, false},
        {"a row over 2 GB", [](BitmapInfoHeader& h) { h.biWidth = INT_MAX; }, false},
    };
    for (const auto& c : cases) {
        BitmapInfoHeader header;
        header.biWidth = 3;
        header.biHeight = 2;
        c.change(header);
        EXPECT_EQ(DibSection::create(nullptr, header, DIB_RGB_COLORS) != nullptr, c.made) << c.what;
    }
    BitmapInfoHeader header;
    header.biWidth = header.biHeight = 2;
    // A colour usage other than DIB_RGB_COLORS is refused even with a valid header.
    EXPECT_EQ(DibSection::create(nullptr, header, 1), nullptr) << "palette colours";
}

TEST(DibSectionTest, RowsRunBottomUpAndStartBlank) {
    const auto dib = makeDib(5, 3);
    ASSERT_NE(dib, nullptr);
    // A row is 5 x 3 = 15 bytes, padded to a multiple of 4: 16. Rows are bottom-up, so row 2
    // starts the buffer and row 0 starts at 2 x 16 = 32. The 48 checked bytes cover all three
    // rows.
    EXPECT_EQ(dib->stride(), 16);
    EXPECT_EQ(dib->imageRow(2), dib->bits());
    EXPECT_EQ(dib->imageRow(0), dib->bits() + 32);
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(dib->bits()[i], 0);
}

TEST(DibSectionTest, PixelsCrossToImagesAndBack) {
    const auto dib = makeDib(4, 3);
    paintNumbers(*dib, 9);
    // Image pixel (2,1) of the 3 x 2 rectangle at (1,1) is section pixel (3,2).
    const QImage image = dib->pixels(QRect(1, 1, 3, 2));
    ASSERT_EQ(image.size(), QSize(3, 2));
    const uint8_t* p = dib->imageRow(2) + 3 * 3;
    EXPECT_EQ(image.pixel(2, 1), qRgb(p[2], p[1], p[0]));

    const auto copy = makeDib(4, 3);
    copy->store(QPoint(0, 0), dib->pixels(QRect(0, 0, 4, 3)), QRect(0, 0, 4, 3));
    // A 4-pixel row is 12 bytes, already a multiple of 4, so 36 bytes are the whole of both
    // buffers.
    EXPECT_EQ(std::memcmp(copy->bits(), dib->bits(), 36), 0);
}

// A new memory DC starts with a 1 x 1 stock bitmap. SelectObject returns the bitmap it replaces.
// Selecting nullptr returns nullptr and keeps the current bitmap.
TEST(MemoryDCTest, SelectObjectReturnsTheBitmapItReplaces) {
    const auto dc = MemoryDC::createCompatible(nullptr);
    Bitmap* stock = dc->bitmap();
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->size(), QSize(1, 1));
    const auto dib = makeDib(2, 2);
    EXPECT_EQ(dc->SelectObject(dib.get()), stock);
    EXPECT_EQ(dc->SelectObject(stock), dib.get());
    EXPECT_EQ(dc->SelectObject(nullptr), nullptr);
    EXPECT_EQ(dc->bitmap(), stock);
}

TEST(ScreenDCTest, ExistsInAGraphicalProgram) {
    EXPECT_NE(ScreenDC::get(), nullptr);
}

// Transfers between two sections at every kind of overhang: the pixels that lie inside both
// bitmaps are copied and nothing else changes.
TEST(BitBltTest, CopiesThePartInsideBothBitmaps) {
    // Example, case 2: destination pixels x 1..3, y 2..3 receive source pixels x 2..4, y 1..2. The
    // INT_MIN and INT_MAX cases make every clipping sum leave the int range.
    const struct {
        int x, y, width, height, srcX, srcY;
    } cases[] = {
        {0, 0, 6, 5, 0, 0},
        {1, 2, 3, 2, 2, 1},
        {-2, -1, 6, 5, 0, 0},
        {3, 3, 10, 10, 0, 0},
        {0, 0, 6, 5, -3, -2},
        {0, 0, 6, 5, 4, 3},
        {5, 4, INT_MAX, INT_MAX, 0, 0},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0},
        {0, 0, 6, 5, INT_MAX, INT_MAX},
        {-1, 0, INT_MAX, 1, INT_MIN + 1, 0},
    };
    const auto from = makeDib(6, 5);
    paintNumbers(*from, 1);
    auto fromDc = MemoryDC::createCompatible(nullptr);
    fromDc->SelectObject(from.get());
    for (const auto& c : cases) {
        const auto to = makeDib(6, 5);
        auto toDc = MemoryDC::createCompatible(nullptr);
        toDc->SelectObject(to.get());
        BitBlt(toDc.get(), c.x, c.y, c.width, c.height, fromDc.get(), c.srcX, c.srcY, SRCCOPY);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                // 64-bit arithmetic keeps the test's own sums from overflowing where BitBlt's must
                // not.
                const int64_t sx = int64_t(c.srcX) + x - c.x, sy = int64_t(c.srcY) + y - c.y;
                // A pixel is copied when it lies inside the destination rectangle and its source
                // point lies inside the 6 x 5 source; every other pixel must stay zero.
                const bool copied = x - int64_t(c.x) < c.width && y - int64_t(c.y) < c.height &&
                                    x >= c.x && y >= c.y && sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                const uint8_t* got = to->imageRow(y) + 3 * x;
                const uint8_t zero[3] = {0, 0, 0};
                const uint8_t* want = copied ? from->imageRow(int(sy)) + 3 * sx : zero;
                ASSERT_EQ(std::memcmp(got, want, 3), 0)
                    << "pixel " << x << ',' << y << " of case " << c.x << ',' << c.y << ' '
                    << c.width << 'x' << c.height << " from " << c.srcX << ',' << c.srcY;
            }
    }
}

// Source and destination overlap, shifted one pixel right. Each pixel must take its left
// neighbour's earlier value, not a value already overwritten during the copy.
TEST(BitBltTest, CopiesWithinOneBitmap) {
    const auto dib = makeDib(4, 1);
    paintNumbers(*dib, 3);
    const auto before = dib->pixels(QRect(0, 0, 4, 1));
    auto dc = MemoryDC::createCompatible(nullptr);
    dc->SelectObject(dib.get());
    ASSERT_TRUE(BitBlt(dc.get(), 1, 0, 3, 1, dc.get(), 0, 0, SRCCOPY));
    const auto after = dib->pixels(QRect(0, 0, 4, 1));
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(after.pixel(x, 0), before.pixel(x - 1, 0)) << x;
}

TEST(BitBltTest, RefusesWhatItCannotDo) {
    const auto dib = makeDib(2, 2);
    auto dc = MemoryDC::createCompatible(nullptr);
    dc->SelectObject(dib.get());
    QImage image(2, 2, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterDC paintDc(painter);
    // A raster operation other than SRCCOPY is refused.
    EXPECT_FALSE(BitBlt(dc.get(), 0, 0, 2, 2, dc.get(), 0, 0, RasterOp(0x00EE0086)));
    EXPECT_FALSE(BitBlt(dc.get(), 0, 0, 2, 2, &paintDc, 0, 0, SRCCOPY))
        << "a paint target as source";
    EXPECT_FALSE(BitBlt(dc.get(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, dc.get(), 0, 0, SRCCOPY));
    // Zero width, and a destination wholly outside the 2 x 2 bitmap, both return false.
    EXPECT_FALSE(BitBlt(dc.get(), 0, 0, 0, 2, dc.get(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dc.get(), 5, 5, 2, 2, dc.get(), 0, 0, SRCCOPY)) << "wholly outside";
}

TEST(BitBltTest, APictureCopiesIntoASectionByte_for_byte) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 0, 128, 255));
    picture.setPixel(1, 1, qRgba(1, 2, 3, 0));
    ImageBitmap bitmap(picture);
    auto pictureDc = MemoryDC::createCompatible(nullptr);
    pictureDc->SelectObject(&bitmap);
    const auto dib = makeDib(3, 2);
    auto dc = MemoryDC::createCompatible(nullptr);
    dc->SelectObject(dib.get());
    ASSERT_TRUE(BitBlt(dc.get(), 0, 0, 3, 2, pictureDc.get(), 0, 0, SRCCOPY));
    const uint8_t* top = dib->imageRow(0);
    // The fill qRgba(255, 0, 128) lands as blue, green, red: 0x80, 0x00, 0xff. imageRow(0) is the
    // picture's top row.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(top), 3), QByteArray("\x80\x00\xff", 3));
    const uint8_t* transparent = dib->imageRow(1) + 3;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(transparent), 3),
              QByteArray("\x03\x02\x01", 3))
        << "colour bytes are copied whatever the alpha";
}

// Zero and negative sizes give nullptr. A made bitmap is RGB32 and starts black.
TEST(ImageBitmapTest, CompatibleBitmapsNeedASize) {
    EXPECT_EQ(ImageBitmap::createCompatible(nullptr, 0, 3), nullptr);
    EXPECT_EQ(ImageBitmap::createCompatible(nullptr, 3, -1), nullptr);
    const auto bitmap = ImageBitmap::createCompatible(nullptr, 3, 2);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->image().format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap->image().pixel(2, 1), qRgb(0, 0, 0));
}

TEST(WindowRegionTest, AWindowTakesAShapeAndDropsIt) {
    QWidget window;
    window.resize(10, 10);
    const QRegion shape = CreateEllipticRgn(0, 0, 10, 10);
    // The region becomes the widget's mask. A null region clears it, and a null window is accepted
    // without effect on the test.
    SetWindowRgn(&window, &shape);
    EXPECT_EQ(window.mask(), shape);
    SetWindowRgn(&window, nullptr);
    EXPECT_TRUE(window.mask().isEmpty());
    SetWindowRgn(nullptr, &shape);
}

// The ellipse reaches each side of its box but not the corners. Reversed corners give the same
// region, and a zero-width box gives an empty one.
TEST(WindowRegionTest, EllipsesFillTheirBox) {
    const QRegion ellipse = CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_EQ(ellipse.boundingRect(), QRect(0, 0, 20, 10));
    EXPECT_TRUE(ellipse.contains(QPoint(10, 5)));
    EXPECT_FALSE(ellipse.contains(QPoint(0, 0)));
    EXPECT_FALSE(ellipse.contains(QPoint(19, 9)));
    EXPECT_EQ(CreateEllipticRgn(20, 10, 0, 0), ellipse) << "corners in any order";
    EXPECT_TRUE(CreateEllipticRgn(3, 3, 3, 9).isEmpty());
}

TEST(WindowRegionTest, RectanglesExcludeTheirRightAndBottomEdges) {
    // The right and bottom edges are left out: (1,2)-(4,6) covers x 1..3 and y 2..5, width 3 and
    // height 4.
    EXPECT_EQ(CreateRectRgn(1, 2, 4, 6), QRegion(1, 2, 3, 4));
    EXPECT_EQ(CreateRectRgn(4, 6, 1, 2), QRegion(1, 2, 3, 4));
    EXPECT_TRUE(CreateRectRgn(1, 2, 1, 6).isEmpty());
}

TEST(ClipboardTest, TakesABitmapButNotANullOne) {
    EXPECT_FALSE(setClipboardBitmap(QImage()));
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    EXPECT_TRUE(setClipboardBitmap(bitmap));
}

TEST(ResourcesTest, NumbersAreNamedWithAHash) {
    // Numbers, and strings of digits, are prefixed with '#'. Names, and strings that already start
    // with '#', stay as they are.
    EXPECT_EQ(resourceName(101), "#101");
    EXPECT_EQ(resourceName(QStringLiteral("101")), "#101");
    EXPECT_EQ(resourceName(QStringLiteral("SKIN")), "SKIN");
    EXPECT_EQ(resourceName(QStringLiteral("#5")), "#5");
}

TEST(ResourcesTest, ALibraryThatIsNotThereIsNotLoaded) {
    // An empty path, a missing file and a folder all fail to load.
    EXPECT_EQ(ResourceLibrary::load({}), nullptr);
    EXPECT_EQ(ResourceLibrary::load(QStringLiteral("/nonexistent/library.rcc")), nullptr);
    EXPECT_EQ(ResourceLibrary::load(QStringLiteral("/")), nullptr);
}

} // namespace
