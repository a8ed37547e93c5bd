#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <memory>

namespace quillon::platform {

class DeviceContext;

// The header that describes a device-independent bitmap; only 24-bit, uncompressed, bottom-up
// bitmaps are made here.
struct BitmapInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 24;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;

// A 24-bit bitmap whose pixel memory is an ordinary buffer that callers read and write in
// place: rows of `bytesPerScanLine` bytes (3 bytes a pixel, blue, green, red, padded to a
// multiple of 4), the bottom row of the image first.
class DibSection final : public Bitmap {
public:
    // A new bitmap for the header, or none when the header asks for anything but a positive
    // size, 24 bits, no compression, or more memory than its 32-bit image size can describe.
    static std::unique_ptr<DibSection> create(const DeviceContext* dc,
                                              const BitmapInfoHeader& header, uint32_t usage);
    ~DibSection() override;

    static int64_t bytesPerScanLine(int64_t width) { return (3 * width + 3) & ~int64_t(3); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    uint8_t* bits() const { return m_bits.get(); }
    // The bytes of image row `y`, counted from the top.
    uint8_t* imageRow(int y) const { return m_bits.get() + qsizetype(m_height - 1 - y) * m_stride; }

    QSize size() const override { return {m_width, m_height}; }
    QImage pixels(const QRect& rect) const override;
    void store(const QPoint& at, const QImage& source, const QRect& sourceRect) override;

private:
    DibSection(int width, int height, int stride, std::unique_ptr<uint8_t[]> bits);

    int m_width;
    int m_height;
    int m_stride;
    std::unique_ptr<uint8_t[]> m_bits;
};

} // namespace quillon::platform
