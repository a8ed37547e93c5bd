#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace quillon::platform {

// A bitmap that a memory device context can hold: the source or target of a bit-block
// transfer. Pixels cross between bitmaps of different kinds as 32-bit RGB images.
class Bitmap {
public:
    virtual ~Bitmap() = default;

    virtual QSize size() const = 0;
    // The pixels of a rectangle inside the bitmap, top row first, without alpha.
    virtual QImage pixels(const QRect& rect) const = 0;
    // Stores the pixels of `sourceRect` of `source` with their top-left corner at `at`; both
    // rectangles lie inside their images.
    virtual void store(const QPoint& at, const QImage& source, const QRect& sourceRect) = 0;
};

} // namespace quillon::platform
