/*
 * Copies a rectangle between device contexts. The rectangle is held in 64-bit coordinates and
 * clipped to the source bitmap, and also to the target bitmap when the target is a bitmap. It is
 * then drawn through the target's painter, copied row by row between two distinct DIB sections, or
 * passed through the Bitmap interface as a 32-bit RGB image.
 */
#include "platform/graphics/BitBlt.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/DibSection.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace quillon::platform {
namespace {

// A transfer in 64-bit coordinates, so that no sum of callers' values can overflow.
struct Transfer {
    int64_t x, y, width, height, srcX, srcY;

    // Drops the part of the transfer that falls outside the source's (or the target's) bounds.
    void clip(const QSize& bounds, bool source) {
        int64_t& left = source ? srcX : x;
        int64_t& top = source ? srcY : y;
        // Cuts on the left and top move both corners together. With srcX −5, x 10 and width 20,
        // the cut of 5 gives srcX 0, x 15 and width 15. With srcX 90, width 20 and a bounds width
        // of 100, the width then shrinks to 10.
        const int64_t cutLeft = std::max<int64_t>(0, -left);
        const int64_t cutTop = std::max<int64_t>(0, -top);
        x += cutLeft, srcX += cutLeft, width -= cutLeft;
        y += cutTop, srcY += cutTop, height -= cutTop;
        width = std::min(width, bounds.width() - left);
        height = std::min(height, bounds.height() - top);
    }
    bool empty() const { return width <= 0 || height <= 0; }
    QRect sourceRect() const { return QRect(int(srcX), int(srcY), int(width), int(height)); }
    QPoint target() const { return QPoint(int(x), int(y)); }
};

void copyRows(DibSection& to, const DibSection& from, const Transfer& t) {
    // Each pixel is 3 bytes, and imageRow hides the bottom-up row order, so rows copy straight
    // across by image row.
    for (int64_t row = 0; row < t.height; ++row)
        std::memcpy(to.imageRow(int(t.y + row)) + 3 * t.x,
                    from.imageRow(int(t.srcY + row)) + 3 * t.srcX, size_t(3 * t.width));
}

bool drawWithPainter(QPainter& painter, const Bitmap& from, const Transfer& t) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(t.target(), from.pixels(t.sourceRect()));
    painter.restore();
    return true;
}

} // namespace

bool BitBlt(DeviceContext* dst, int x, int y, int width, int height, const DeviceContext* src,
            int srcX, int srcY, RasterOp rop) {
    if (!dst || !src || rop != SRCCOPY || !src->bitmap())
        return false;
    const Bitmap& from = *src->bitmap();
    Transfer t{x, y, width, height, srcX, srcY};
    t.clip(from.size(), true);
    // A painter target is clipped only to the source; the copy fails when nothing of the source
    // rectangle remains.
    if (QPainter* painter = dst->painter())
        return !t.empty() && drawWithPainter(*painter, from, t);
    Bitmap* to = dst->bitmap();
    if (!to)
        return false;
    t.clip(to->size(), false);
    if (t.empty())
        return false;
    auto* fromDib = dynamic_cast<const DibSection*>(&from);
    auto* toDib = dynamic_cast<DibSection*>(to);
    // When source and target are the same DIB, the image path is used. pixels() first builds a
    // separate image of the source rectangle, so overlapping rows are read before any of them is
    // overwritten.
    if (fromDib && toDib && fromDib != toDib)
        copyRows(*toDib, *fromDib, t);
    else
        to->store(t.target(), from.pixels(t.sourceRect()), QRect(QPoint(), t.sourceRect().size()));
    return true;
}

} // namespace quillon::platform
