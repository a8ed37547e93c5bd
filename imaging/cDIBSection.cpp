/*
 * Create makes a memory device context, builds the bitmap with CreateDIB and leaves it selected,
 * keeping the bitmap it displaced so ClearUp can put it back before releasing both. Pixels come in
 * either by transfers into m_hdc (LoadPictureBlt, CreateFromPicture) or by writing through m_bits
 * (RandomiseBits, Interpolate). They go out by transfers from m_hdc (PaintPicture,
 * CopyToClipboard). Create starts with ClearUp, so it replaces any bitmap the object held.
 * Resample builds a second section and fills it by a straight copy or by bilinear interpolation.
 */
#include "imaging/cDIBSection.h"

#include "platform/MessageBox.h"
#include "platform/Rounding.h"
#include "platform/graphics/Clipboard.h"
#include "platform/graphics/ImageBitmap.h"
#include "platform/graphics/ScreenDC.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <random>

namespace quillon {
namespace {

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int roundEven(float value) {
    return int(platform::roundHalfToEven(value));
}

uint8_t clampByte(int value) {
    return uint8_t(std::clamp(value, 0, 255));
}

// Uniform numbers in [0, 1), seeded from the time of day.
class RandomNumbers {
public:
    // The seed is whole seconds since midnight, so objects made within the same second produce the
    // same numbers.
    RandomNumbers() : m_engine(uint32_t(QTime::currentTime().msecsSinceStartOfDay() / 1000)) {}
    float next() { return m_distribution(m_engine); }

private:
    std::mt19937 m_engine;
    std::uniform_real_distribution<float> m_distribution{0.0f, 1.0f};
};

} // namespace

cDIBSection::~cDIBSection() {
    ClearUp();
}

// Draws the section into a new bitmap compatible with the screen, through a temporary memory
// context, and puts that image on the clipboard. Returns false with the clipboard untouched when
// there is no screen context or the bitmap cannot be made.
bool cDIBSection::CopyToClipboard(bool bAsDIB) {
    const auto screen = platform::ScreenDC::get();
    if (!screen)
        return false;
    auto memoryDc = platform::MemoryDC::createCompatible(screen.get());
    if (bAsDIB) {
        platform::MessageBox::show(
            QStringLiteral(
                "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"),
            QGuiApplication::applicationDisplayName());
        return false;
    }
    const auto bitmap = platform::ImageBitmap::createCompatible(screen.get(), Width(), Height());
    if (!bitmap)
        return false;
    // The new bitmap must be selected into memoryDc for PaintPicture to draw into it. The previous
    // selection is restored afterwards.
    platform::Bitmap* old = memoryDc->SelectObject(bitmap.get());
    PaintPicture(memoryDc.get(), 0, 0, -1, -1, 0, 0, platform::SRCCOPY);
    memoryDc->SelectObject(old);
    return platform::setClipboardBitmap(bitmap->image());
}

bool cDIBSection::CreateDIB(const platform::DeviceContext* lhDC, int32_t lWidth, int32_t lHeight,
                            std::unique_ptr<platform::DibSection>& hDib) {
    m_header = {};
    // The width must be stored before BytesPerScanLine is called, because it reads
    // m_header.biWidth.
    m_header.biWidth = lWidth;
    m_header.biHeight = lHeight;
    // The product is taken in 64 bits before being narrowed to the header's field.
    m_header.biSizeImage = uint32_t(int64_t(BytesPerScanLine()) * lHeight);
    hDib = platform::DibSection::create(lhDC, m_header, platform::DIB_RGB_COLORS);
    // m_bits stays null when creation fails, and RandomiseBits, Resample and the region builder
    // test exactly that.
    m_bits = hDib ? hDib->bits() : nullptr;
    return hDib != nullptr;
}

void cDIBSection::CreateFromPicture(const QPixmap& picThis) {
    CreateFromPicture(picThis.toImage());
}

void cDIBSection::CreateFromPicture(const QImage& picThis) {
    // If Create fails, nothing is copied. If there is no screen context, the section keeps its new
    // size but the picture is never copied into it.
    platform::ImageBitmap picture(picThis);
    if (!Create(picture.size().width(), picture.size().height()))
        return;
    const auto screen = platform::ScreenDC::get();
    if (!screen)
        return;
    auto memoryDc = platform::MemoryDC::createCompatible(screen.get());
    platform::Bitmap* old = memoryDc->SelectObject(&picture);
    LoadPictureBlt(memoryDc.get(), 0, 0, -1, -1, platform::SRCCOPY);
    memoryDc->SelectObject(old);
}

// Any previous bitmap is released first. If the bitmap cannot be made, m_hdc is dropped too, so
// the object ends empty.
bool cDIBSection::Create(int32_t lWidth, int32_t lHeight) {
    ClearUp();
    m_hdc = platform::MemoryDC::createCompatible(nullptr);
    if (!m_hdc)
        return false;
    if (CreateDIB(m_hdc.get(), lWidth, lHeight, m_hDib)) {
        // The displaced bitmap is kept so that ClearUp can reselect it before the section is
        // destroyed.
        m_hBmpOld = m_hdc->SelectObject(m_hDib.get());
        return true;
    }
    m_hdc.reset();
    return false;
}

int32_t cDIBSection::BytesPerScanLine() const {
    return int32_t(platform::DibSection::bytesPerScanLine(m_header.biWidth));
}

void cDIBSection::LoadPictureBlt(const platform::DeviceContext* lhDC, int32_t lSrcLeft,
                                 int32_t lSrcTop, int32_t lSrcWidth, int32_t lSrcHeight,
                                 platform::RasterOp eRop) {
    // The copy always lands at the section's own 0,0.
    platform::BitBlt(m_hdc.get(), 0, 0, lSrcWidth < 0 ? Width() : lSrcWidth,
                     lSrcHeight < 0 ? Height() : lSrcHeight, lhDC, lSrcLeft, lSrcTop, eRop);
}

void cDIBSection::PaintPicture(platform::DeviceContext* lhDC, int32_t lDestLeft, int32_t lDestTop,
                               int32_t lDestWidth, int32_t lDestHeight, int32_t lSrcLeft,
                               int32_t lSrcTop, platform::RasterOp eRop) {
    platform::BitBlt(lhDC, lDestLeft, lDestTop, lDestWidth < 0 ? Width() : lDestWidth,
                     lDestHeight < 0 ? Height() : lDestHeight, m_hdc.get(), lSrcLeft, lSrcTop,
                     eRop);
}

// In gray mode each pixel gets one random byte in all three channels. Otherwise blue is set to 0
// and green and red are random, and the section is filled column by column. Padding bytes after
// the last pixel of a row are left alone.
void cDIBSection::RandomiseBits(bool bGray) {
    if (!m_bits)
        return;
    RandomNumbers random;
    const int stride = BytesPerScanLine();
    // xEnd is the byte offset of the last pixel in a row; for example, a width of 4 gives pixels
    // at 0, 3, 6 and 9.
    const int xEnd = (Width() - 1) * 3;
    if (bGray) {
        for (int row = 0; row < Height(); ++row) {
            uint8_t* line = m_bits + qsizetype(row) * stride;
            for (int x = 0; x <= xEnd; x += 3)
                line[x] = line[x + 1] = line[x + 2] = uint8_t(roundEven(random.next() * 255));
        }
        return;
    }
    for (int x = 0; x <= xEnd; x += 3) {
        for (int row = 0; row < Height(); ++row) {
            uint8_t* pixel = m_bits + qsizetype(row) * stride + x;
            pixel[0] = 0;
            pixel[1] = uint8_t(roundEven(random.next() * 255));
            pixel[2] = uint8_t(roundEven(random.next() * 255));
        }
    }
}

// The old bitmap is reselected before the section is destroyed, so the context is never left
// holding a destroyed bitmap. On an empty object only the pointers are reset.
void cDIBSection::ClearUp() {
    if (m_hdc) {
        if (m_hDib) {
            m_hdc->SelectObject(m_hBmpOld);
            m_hDib.reset();
        }
        m_hdc.reset();
    }
    m_hDib.reset();
    m_hBmpOld = nullptr;
    m_bits = nullptr;
}

// Returns null for an empty source or when the target cannot be created. An equal size is a plain
// transfer; any other size is interpolated.
std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t lNewHeight, int32_t lNewWidth) const {
    // An empty section has no pixels to resample.
    if (!m_bits)
        return nullptr;
    auto result = std::make_unique<cDIBSection>();
    if (!result->Create(lNewWidth, lNewHeight))
        return nullptr;
    if (lNewWidth == Width() && lNewHeight == Height())
        result->LoadPictureBlt(m_hdc.get(), 0, 0, -1, -1, platform::SRCCOPY);
    else
        Interpolate(*result);
    return result;
}

void cDIBSection::Interpolate(cDIBSection& target) const {
    const int oldWidth = Width(), oldHeight = Height();
    const int newWidth = target.Width(), newHeight = target.Height();
    // Scaling by (old - 1) / new keeps fx0 below oldWidth - 1. For example, old 5 and new 2 give
    // sx 2, so x = 1 reads source column 2.
    const float sx = float(oldWidth - 1) / float(newWidth);
    const float sy = float(oldHeight - 1) / float(newHeight);
    const int oldStride = BytesPerScanLine(), newStride = target.BytesPerScanLine();
    // A one-pixel-wide or -high bitmap has no neighbour beyond its edge: the edge pixel stands in.
    auto at = [&](int x, int y) {
        return m_bits + qsizetype(std::min(y, oldHeight - 1)) * oldStride +
               3 * std::min(x, oldWidth - 1);
    };
    for (int y = 0; y < newHeight; ++y) {
        const float fy0 = float(y) * sy;
        const int iy = int(std::floor(fy0));
        const float fy = fy0 - float(iy);
        uint8_t* line = target.m_bits + qsizetype(y) * newStride;
        for (int x = 0; x < newWidth; ++x) {
            const float fx0 = float(x) * sx;
            const int ix = int(std::floor(fx0));
            const float fx = fx0 - float(ix);
            const uint8_t* p00 = at(ix, iy);
            const uint8_t* p10 = at(ix + 1, iy);
            const uint8_t* p01 = at(ix, iy + 1);
            const uint8_t* p11 = at(ix + 1, iy + 1);
            for (int channel = 0; channel < 3; ++channel) {
                // Each column is blended vertically and rounded, then the two results are blended
                // horizontally. For example, 100 over 200 with fy 0.25 gives 125.
                const int left = roundEven((1 - fy) * p00[channel] + fy * p01[channel]);
                const int right = roundEven((1 - fy) * p10[channel] + fy * p11[channel]);
                line[3 * x + channel] = clampByte(roundEven((1 - fx) * left + fx * right));
            }
        }
    }
}

} // namespace quillon
