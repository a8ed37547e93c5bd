#pragma once

#include "platform/InputBound.h"

#include <QByteArrayView>
#include <QRegion>

#include <cstdint>
#include <optional>

namespace quillon::platform {

// A region's RGNDATA record: a 32-byte header (header size 32, type 1, rectangle count, size of
// the rectangles in bytes, bounding rectangle) and the rectangles, 16 bytes each (left, top,
// right, bottom, right and bottom exclusive), all 32-bit little-endian.
namespace RegionData {

constexpr qsizetype HeaderSize = 32;
constexpr qsizetype RectSize = 16;
constexpr uint32_t RDH_RECTANGLES = 1;
// Far more than the outline of any bitmap a screen can show; larger data is refused unread.
constexpr qsizetype MaxSize = MaxInputSize;
// Coordinates beyond ±2^27 are outside what regions can address.
constexpr int32_t MaxCoordinate = 1 << 27;

// GetRegionData: the size of the region's record when `buffer` is null; otherwise writes the
// record into `buffer` and returns the bytes written, or 0 when `bufferSize` is too small.
qsizetype get(const QRegion& region, qsizetype bufferSize, char* buffer);

// The record of the region, as `get` writes it.
QByteArray encode(const QRegion& region);

// ExtCreateRegion: the region that the record describes, or none when the bytes are not a
// consistent record: a header whose size, type, count or byte size disagree with each other or
// with the bytes given, rectangles that are empty, out of range or not in the record's
// top-to-bottom, left-to-right band order, or more than MaxSize bytes.
std::optional<QRegion> create(QByteArrayView bytes);

} // namespace RegionData

} // namespace quillon::platform
