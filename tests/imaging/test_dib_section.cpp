/*
 * Checks cDIBSection's pixel layout and behaviour: 24-bit rows stored bottom row first in blue,
 * green, red order and padded to four bytes, failed creation and clean-up that empty the object,
 * and conversion from pictures of any format. It also covers copies and painting between sections
 * and paint targets, bilinear resampling, random fills and clipboard copies. The helpers below
 * write and read bytes directly in memory order, so expected values follow the buffer rather than
 * the image.
 */
#include "imaging/cDIBSection.h"
#include "platform/MessageBox.h"
#include "platform/graphics/PainterDC.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace quillon {
namespace {

using test::pixelBytes;

// A section whose pixels, in memory order (bottom row first), are the given grey values.
std::unique_ptr<cDIBSection> greySection(int width, int height, const std::vector<int>& greys) {
    // greys is indexed row * width + x with row 0 the bottom image row; memset writes the same
    // value to all three channel bytes.
    auto dib = std::make_unique<cDIBSection>();
    EXPECT_TRUE(dib->Create(width, height));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            std::memset(dib->DIBSectionBitsPtr() + row * dib->BytesPerScanLine() + 3 * x,
                        greys[row * width + x], 3);
    return dib;
}

std::vector<int> greys(const cDIBSection& dib) {
    std::vector<int> values;
    for (int row = 0; row < dib.Height(); ++row)
        for (int x = 0; x < dib.Width(); ++x) {
            // Padding bytes are skipped, since only 3 * width bytes of each row are read.
            const uint8_t* p = dib.DIBSectionBitsPtr() + row * dib.BytesPerScanLine() + 3 * x;
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "pixel " << x << " of row " << row;
            values.push_back(p[0]);
        }
    return values;
}

bool sameBytes(const cDIBSection& a, const cDIBSection& b) {
    // The size check short-circuits before memcmp, so both buffers are the same length when
    // compared; padding is compared too, so it must match.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.DIBSectionBitsPtr(), b.DIBSectionBitsPtr(),
                       size_t(a.BytesPerScanLine()) * a.Height()) == 0;
}

void expectEmpty(const cDIBSection& dib) {
    EXPECT_EQ(dib.hdc(), nullptr);
    EXPECT_EQ(dib.hDib(), nullptr);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

// A picture of distinct colours, so that any swapped channel, row or column shows.
QImage colourfulPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + 20 * x, 100 + 30 * y, 7 * x + 11 * y));
    return image;
}

TEST(DibSection, RowsArePaddedToFourBytes) {
    const struct {
        int width;
        int bytes;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {100, 300}, {101, 304}};
    for (const auto& c : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(c.width, 2)) << c.width;
        EXPECT_EQ(dib.BytesPerScanLine(), c.bytes) << "width " << c.width;
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Height(), 2);
        EXPECT_NE(dib.hdc(), nullptr);
        EXPECT_NE(dib.hDib(), nullptr);
        EXPECT_EQ(dib.DIBSectionBitsPtr(), dib.hDib()->bits());
        EXPECT_EQ(dib.hdc()->bitmap(), dib.hDib()) << "the bitmap is selected into its context";
    }
}

TEST(DibSection, SizesThatCannotBeMadeLeaveTheObjectEmpty) {
    const struct {
        int width, height;
    } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {0x7fffffff, 2}, {40000, 40000}};
    for (const auto& c : cases) {
        cDIBSection dib;
        // Creating a valid section first shows that a failed Create also releases what the object
        // already held.
        ASSERT_TRUE(dib.Create(2, 2));
        EXPECT_FALSE(dib.Create(c.width, c.height)) << c.width << " x " << c.height;
        expectEmpty(dib);
        EXPECT_EQ(dib.Width(), c.width) << "the header keeps the size last asked for";
        EXPECT_EQ(dib.Height(), c.height);
    }
}

TEST(DibSection, ClearUpEmptiesTheObjectButKeepsItsSize) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(7, 3));
    dib.ClearUp();
    expectEmpty(dib);
    EXPECT_EQ(dib.Width(), 7);
    EXPECT_EQ(dib.Height(), 3);
    // A second ClearUp on an already empty object must also leave it empty.
    dib.ClearUp();
    expectEmpty(dib);
}

TEST(DibSection, PixelsLieBottomRowFirstInBlueGreenRed) {
    const QImage picture = colourfulPicture(3, 2);
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
    const uint8_t* bits = dib.DIBSectionBitsPtr();
    const struct {
        int x, imageRow, offset;
    } cases[] = {{0, 1, 0}, {1, 1, 3}, {2, 1, 6}, {0, 0, 12}, {1, 0, 15}, {2, 0, 18}};
    for (const auto& c : cases) {
        const QRgb colour = picture.pixel(c.x, c.imageRow);
        EXPECT_EQ(bits[c.offset], qBlue(colour)) << c.x << ',' << c.imageRow;
        EXPECT_EQ(bits[c.offset + 1], qGreen(colour)) << c.x << ',' << c.imageRow;
        EXPECT_EQ(bits[c.offset + 2], qRed(colour)) << c.x << ',' << c.imageRow;
    }
    for (const int padding : {9, 10, 11, 21, 22, 23})
        EXPECT_EQ(bits[padding], 0) << "padding byte " << padding;
}

TEST(DibSection, PicturesOfEveryFormatGiveTheSameBytes) {
    const QImage picture = colourfulPicture(5, 4);
    cDIBSection reference;
    reference.CreateFromPicture(picture);
    // The 20 distinct colours fit an 8-bit palette, so even Indexed8 converts without loss and
    // must give identical bytes.
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
          QImage::Format_BGR888, QImage::Format_Indexed8, QImage::Format_RGBA8888}) {
        cDIBSection dib;
        dib.CreateFromPicture(picture.convertToFormat(format));
        EXPECT_TRUE(sameBytes(dib, reference)) << "format " << format;
    }
    cDIBSection fromPixmap;
    fromPixmap.CreateFromPicture(QPixmap::fromImage(picture));
    EXPECT_TRUE(sameBytes(fromPixmap, reference));
}

TEST(DibSection, AnEmptyPictureGivesAnEmptyObject) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    // An empty picture also releases the bitmap made just before.
    dib.CreateFromPicture(QImage());
    expectEmpty(dib);
}

TEST(DibSection, LoadPictureBltCopiesTheWholeBitmapForAnyNegativeSize) {
    cDIBSection source;
    source.CreateFromPicture(colourfulPicture(4, 3));
    for (const int size : {-1, -5}) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(4, 3));
        // A negative width and height each mean the whole source, whatever the value.
        dib.LoadPictureBlt(source.hdc(), 0, 0, size, size, platform::SRCCOPY);
        EXPECT_TRUE(sameBytes(dib, source)) << size;
    }
}

TEST(DibSection, LoadPictureBltCopiesAPartToTheTopLeftCorner) {
    cDIBSection source;
    source.CreateFromPicture(colourfulPicture(4, 3));
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 3));
    // Copies the 2 × 1 block at source (1, 1) to the destination's top-left. A freshly created
    // section is all zero, so untouched pixels stay black.
    dib.LoadPictureBlt(source.hdc(), 1, 1, 2, 1, platform::SRCCOPY);
    EXPECT_EQ(pixelBytes(dib, 0, 0), pixelBytes(source, 1, 1));
    EXPECT_EQ(pixelBytes(dib, 1, 0), pixelBytes(source, 2, 1));
    EXPECT_EQ(pixelBytes(dib, 2, 0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixelBytes(dib, 0, 1), (std::array<int, 3>{0, 0, 0}));
}

TEST(DibSection, PaintPictureDrawsOnAPaintTarget) {
    const QImage picture = colourfulPicture(4, 3);
    cDIBSection dib;
    dib.CreateFromPicture(picture);

    QImage whole(4, 3, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        platform::PainterDC dc(painter);
        dib.PaintPicture(&dc, 0, 0, -1, -1, 0, 0, platform::SRCCOPY);
    }
    EXPECT_EQ(whole, picture);

    QImage part(6, 6, QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        platform::PainterDC dc(painter);
        // Puts the 2 × 2 block from source (1, 1) at target (2, 3). Target (3, 4) gets source (2,
        // 2), while (4, 4) and (1, 3) lie outside the block and stay white.
        dib.PaintPicture(&dc, 2, 3, 2, 2, 1, 1, platform::SRCCOPY);
    }
    EXPECT_EQ(part.pixel(2, 3), picture.pixel(1, 1));
    EXPECT_EQ(part.pixel(3, 4), picture.pixel(2, 2));
    EXPECT_EQ(part.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(part.pixel(1, 3), qRgb(255, 255, 255));
}

TEST(DibSection, PaintPictureIntoAnotherSection) {
    cDIBSection source;
    source.CreateFromPicture(colourfulPicture(3, 3));
    cDIBSection target;
    ASSERT_TRUE(target.Create(3, 3));
    // A destination of (−1, −1) shifts the picture one pixel up and left and clips it, so target
    // (2, 2) is never drawn and stays black.
    source.PaintPicture(target.hdc(), -1, -1, -1, -1, 0, 0, platform::SRCCOPY);
    EXPECT_EQ(pixelBytes(target, 0, 0), pixelBytes(source, 1, 1));
    EXPECT_EQ(pixelBytes(target, 1, 1), pixelBytes(source, 2, 2));
    EXPECT_EQ(pixelBytes(target, 2, 2), (std::array<int, 3>{0, 0, 0}));
}

TEST(DibSection, ResampleToTheSameSizeCopiesThePixels) {
    cDIBSection dib;
    dib.CreateFromPicture(colourfulPicture(5, 3));
    // Resample takes the new height first, then the width, so this keeps the 5 × 3 size.
    const auto copy = dib.Resample(3, 5);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(sameBytes(*copy, dib));
    EXPECT_NE(copy->DIBSectionBitsPtr(), dib.DIBSectionBitsPtr());
}

TEST(DibSection, ResampleInterpolatesBilinearly) {
    // The expected values fit source position = new index × (old size − 1) / new size on each
    // axis, interpolated and rounded half to even. Three pixels to four steps by 0.5 and gives 0,
    // 50, 100, 150. Two to four steps by 0.25, so 0, 5 gives 0, 1.25, 2.5, 3.75 and rounds to 0,
    // 1, 2, 4. In "both ways", memory row 1 at y 0.25 blends to 50 and 85, and x 0.25 then gives
    // 58.75, which rounds to 59.
    const struct {
        const char* what;
        int width, height;
        std::vector<int> greys;
        int newWidth, newHeight;
        std::vector<int> expected;
    } cases[] = {
        {"a row, larger", 3, 1, {0, 100, 200}, 4, 1, {0, 50, 100, 150}},
        {"a row, smaller", 5, 1, {0, 40, 80, 120, 160}, 2, 1, {0, 80}},
        {"halves round to even", 2, 1, {0, 5}, 4, 1, {0, 1, 2, 4}},
        {"a column keeps its memory order", 1, 3, {0, 100, 200}, 1, 4, {0, 50, 100, 150}},
        {"a single pixel", 1, 1, {77}, 2, 2, {77, 77, 77, 77}},
        {"both ways",
         2,
         2,
         {0, 100, 200, 40},
         4,
         4,
         {0, 25, 50, 75, 50, 59, 68, 76, 100, 92, 85, 78, 150, 126, 102, 79}},
    };
    for (const auto& c : cases) {
        const auto dib = greySection(c.width, c.height, c.greys);
        const auto result = dib->Resample(c.newHeight, c.newWidth);
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(result->Width(), c.newWidth) << c.what;
        EXPECT_EQ(result->Height(), c.newHeight) << c.what;
        EXPECT_EQ(greys(*result), c.expected) << c.what;
    }
}

TEST(DibSection, ResampleLargerKeepsTheFirstPixelAndIsIndependent) {
    auto dib = std::make_unique<cDIBSection>();
    dib->CreateFromPicture(colourfulPicture(4, 3));
    // Image row Height − 1 is memory row 0, so this is the first pixel in memory.
    const auto first = pixelBytes(*dib, 0, dib->Height() - 1);
    const auto larger = dib->Resample(7, 9);
    ASSERT_NE(larger, nullptr);
    // Destroying the source before reading shows the result owns its own bits.
    dib.reset();
    EXPECT_EQ(pixelBytes(*larger, 0, larger->Height() - 1), first);
}

TEST(DibSection, ResampleGivesNoObjectWhenNothingCanBeMade) {
    cDIBSection empty;
    EXPECT_EQ(empty.Resample(2, 2), nullptr);
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    EXPECT_EQ(dib.Resample(0, 4), nullptr);
    EXPECT_EQ(dib.Resample(4, -1), nullptr);
}

TEST(DibSection, RandomiseBitsInGreyFillsAllThreeBytesAlike) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(9, 8));
    // More than 10 distinct values among 72 pixels show the bytes were randomised. Pixels end at
    // byte 27 of each 28-byte row, and the padding after them must stay zero.
    dib.RandomiseBits(true);
    const std::vector<int> values = greys(dib);
    EXPECT_GT(std::set<int>(values.begin(), values.end()).size(), 10u);
    for (int row = 0; row < dib.Height(); ++row)
        for (int padding = 27; padding < dib.BytesPerScanLine(); ++padding)
            EXPECT_EQ(dib.DIBSectionBitsPtr()[row * dib.BytesPerScanLine() + padding], 0);
}

TEST(DibSection, RandomiseBitsInColourLeavesBlueAtZero) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(9, 8));
    // Filling with 0xff first means a zero blue byte proves that RandomiseBits wrote it.
    std::memset(dib.DIBSectionBitsPtr(), 0xff, size_t(dib.BytesPerScanLine()) * dib.Height());
    dib.RandomiseBits(false);
    std::set<int> greens, reds;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) {
            const auto [blue, green, red] = pixelBytes(dib, x, y);
            EXPECT_EQ(blue, 0) << x << ',' << y;
            greens.insert(green);
            reds.insert(red);
        }
    EXPECT_GT(greens.size(), 10u);
    EXPECT_GT(reds.size(), 10u);
}

TEST(DibSection, RandomiseBitsOnAnEmptyObjectDoesNothing) {
    cDIBSection dib;
    dib.RandomiseBits(true);
    expectEmpty(dib);
}

TEST(DibSection, CopyToClipboardPutsTheBitmapThere) {
    const QImage picture = colourfulPicture(6, 4);
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_TRUE(dib.CopyToClipboard(false));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, picture);
}

TEST(DibSection, CopyToClipboardAsDibSaysSoAndLeavesTheClipboardAlone) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    std::vector<platform::MessageBox::Request> shown;
    // setHandler returns the previous handler, which is put back before any ASSERT can end the
    // test early and leave a handler that captures the local vector.
    const auto previous = platform::MessageBox::setHandler([&](const auto& request) {
        shown.push_back(request);
        return platform::MessageBox::Answer::Ok;
    });
    cDIBSection dib;
    dib.CreateFromPicture(colourfulPicture(2, 2));
    EXPECT_FALSE(dib.CopyToClipboard(true));
    platform::MessageBox::setHandler(previous);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!");
    EXPECT_EQ(shown[0].title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(shown[0].buttons, platform::MessageBox::Buttons::Ok);
    // The refused copy must not have replaced the text already on the clipboard, nor added an
    // image.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST(DibSection, CopyToClipboardOfAnEmptyObjectFails) {
    cDIBSection dib;
    EXPECT_FALSE(dib.CopyToClipboard(false));
}

} // namespace
} // namespace quillon
