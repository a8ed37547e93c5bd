/*
 * Writes and reads a region's rectangle record in little-endian 32-bit fields. get either sizes or
 * fills a buffer from the region's rectangles and bounding box, and encode calls it twice, first
 * to size and then to fill a byte array. create checks the header against the given bytes, reads
 * the rectangles in band order while joining touching ones, and builds the region from them.
 */
#include "platform/graphics/RegionData.h"

#include <QtEndian>

#include <vector>

namespace quillon::platform::RegionData {
namespace {

void put(char*& to, int32_t value) {
    qToLittleEndian(value, to);
    to += 4;
}

int32_t take(const char*& from) {
    const int32_t value = qFromLittleEndian<int32_t>(from);
    from += 4;
    return value;
}

struct Rect {
    int32_t left, top, right, bottom;

    bool valid() const {
        return left < right && top < bottom && left >= -MaxCoordinate && top >= -MaxCoordinate &&
               right <= MaxCoordinate && bottom <= MaxCoordinate;
    }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
};

// Reads the rectangles in band order (bands top to bottom, not overlapping; in a band, the same
// top and bottom and rectangles left to right, not overlapping). Rectangles that touch in a band
// are joined, as regions keep them. False at the first rectangle out of that order.
bool readBands(const char* from, uint32_t count, std::vector<QRect>& rects) {
    // The starting band's bottom lies at the lowest allowed coordinate, so any valid first
    // rectangle passes the band-order check.
    Rect band{0, 0, 0, -MaxCoordinate};
    for (uint32_t i = 0; i < count; ++i) {
        // A braced list evaluates its elements left to right, so the four takes read left, top,
        // right and bottom in order.
        const Rect r{take(from), take(from), take(from), take(from)};
        if (!r.valid())
            return false;
        if (r.top == band.top && r.bottom == band.bottom && !rects.empty()) {
            if (r.left < band.right)
                return false;
            if (r.left == band.right) {
                // QRect keeps an inclusive right edge. Joining [0,10) and [10,20) therefore sets
                // the right edge to 19, a width of 20.
                rects.back().setRight(r.right - 1);
                band.right = r.right;
                continue;
            }
        } else if (r.top < band.bottom) {
            // A new band must begin at or below the previous band's bottom; otherwise the bands
            // overlap.
            return false;
        }
        band = r;
        rects.push_back(r.toQRect());
    }
    return true;
}

} // namespace

qsizetype get(const QRegion& region, qsizetype bufferSize, char* buffer) {
    // A region of 3 rectangles needs 32 + 3 × 16 = 80 bytes.
    const qsizetype size = HeaderSize + RectSize * region.rectCount();
    if (!buffer)
        return size;
    if (bufferSize < size)
        return 0;
    const QRect bound = region.boundingRect();
    char* to = buffer;
    put(to, int32_t(HeaderSize));
    put(to, int32_t(RDH_RECTANGLES));
    put(to, int32_t(region.rectCount()));
    put(to, int32_t(size - HeaderSize));
    // Right and bottom are written exclusive, as left plus width; an empty region gets an all-zero
    // bounding box.
    for (const int32_t edge :
         {bound.left(), bound.top(), bound.left() + bound.width(), bound.top() + bound.height()})
        put(to, bound.isEmpty() ? 0 : edge);
    for (const QRect& r : region)
        for (const int32_t edge : {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()})
            put(to, edge);
    return size;
}

QByteArray encode(const QRegion& region) {
    // The first call, with a null buffer, only returns the size.
    QByteArray bytes(get(region, 0, nullptr), Qt::Uninitialized);
    get(region, bytes.size(), bytes.data());
    return bytes;
}

std::optional<QRegion> create(QByteArrayView bytes) {
    if (bytes.size() < HeaderSize || bytes.size() > MaxSize)
        return std::nullopt;
    const char* from = bytes.data();
    const auto headerSize = uint32_t(take(from));
    const auto type = uint32_t(take(from));
    const auto count = uint32_t(take(from));
    const auto rectBytes = uint32_t(take(from));
    // count × 16 is computed in 64 bits, so a huge count cannot wrap around to match the byte
    // size.
    if (headerSize != HeaderSize || type != RDH_RECTANGLES ||
        uint64_t(count) * RectSize != rectBytes ||
        uint64_t(HeaderSize) + rectBytes != uint64_t(bytes.size()))
        return std::nullopt;
    std::vector<QRect> rects;
    rects.reserve(count);
    if (!readBands(bytes.data() + HeaderSize, count, rects))
        return std::nullopt;
    QRegion region;
    // An empty record yields an empty region without calling setRects.
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

} // namespace quillon::platform::RegionData
