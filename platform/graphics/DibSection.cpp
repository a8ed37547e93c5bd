/*
 * Makes and accesses 24-bit bottom-up bitmaps in a zeroed heap buffer. create checks the header,
 * pads each row to a multiple of 4 bytes and refuses buffers beyond 32-bit sizes. pixels and store
 * convert between the buffer's blue-green-red bytes and Qt's 32-bit RGB. imageRow turns top-down
 * row numbers into buffer offsets.
 */
#include "platform/graphics/DibSection.h"

#include <cstring>
#include <limits>
#include <new>

namespace quillon::platform {

std::unique_ptr<DibSection> DibSection::create(const DeviceContext*, const BitmapInfoHeader& header,
                                               uint32_t usage) {
    if (header.biSize != sizeof(BitmapInfoHeader) || header.biPlanes != 1 ||
        header.biBitCount != 24 || header.biCompression != BI_RGB || usage != DIB_RGB_COLORS)
        return nullptr;
    // A negative height would ask for top-down rows, which nothing here reads.
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return nullptr;
    // A width of 5 needs 15 bytes, rounded up to 16, so a height of 10 takes 160 bytes.
    const int64_t stride = bytesPerScanLine(header.biWidth);
    const int64_t bytes = stride * header.biHeight;
    // The stride must fit an int and the whole buffer a signed 32-bit size, as the header's own
    // size fields are 32-bit.
    if (stride > std::numeric_limits<int>::max() || bytes > std::numeric_limits<int32_t>::max())
        return nullptr;
    // With nothrow, a failed allocation yields null, which is returned as "no bitmap" instead of
    // an exception.
    std::unique_ptr<uint8_t[]> bits(new (std::nothrow) uint8_t[bytes]);
    if (!bits)
        return nullptr;
    // All bytes start at zero, so a new bitmap is black.
    std::memset(bits.get(), 0, bytes);
    return std::unique_ptr<DibSection>(
        new DibSection(header.biWidth, header.biHeight, int(stride), std::move(bits)));
}

DibSection::DibSection(int width, int height, int stride, std::unique_ptr<uint8_t[]> bits)
    : m_width(width), m_height(height), m_stride(stride), m_bits(std::move(bits)) {}

DibSection::~DibSection() = default;

QImage DibSection::pixels(const QRect& rect) const {
    QImage image(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        const uint8_t* from = imageRow(rect.top() + y) + 3 * rect.left();
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < rect.width(); ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

void DibSection::store(const QPoint& at, const QImage& source, const QRect& sourceRect) {
    // Both formats hold one 32-bit QRgb per pixel and can be read in place; only the colour
    // channels are read, so alpha never reaches the bitmap.
    const bool direct = source.format() == QImage::Format_RGB32 ||
                        source.format() == QImage::Format_ARGB32;
    // Other formats are converted a row at a time, so a large picture is never copied whole.
    QImage converted;
    for (int y = 0; y < sourceRect.height(); ++y) {
        const int sourceY = sourceRect.top() + y;
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sourceY));
        int fromX = sourceRect.left();
        if (!direct) {
            // Only one row of the source rectangle is converted at a time, so the converted row
            // always starts at column 0.
            converted = source.copy(sourceRect.left(), sourceY, sourceRect.width(), 1)
                            .convertToFormat(QImage::Format_RGB32);
            from = reinterpret_cast<const QRgb*>(converted.constScanLine(0));
            fromX = 0;
        }
        uint8_t* to = imageRow(at.y() + y) + 3 * at.x();
        for (int x = 0; x < sourceRect.width(); ++x, to += 3) {
            const QRgb pixel = from[fromX + x];
            to[0] = uint8_t(qBlue(pixel));
            to[1] = uint8_t(qGreen(pixel));
            to[2] = uint8_t(qRed(pixel));
        }
    }
}

} // namespace quillon::platform
