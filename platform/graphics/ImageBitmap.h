#pragma once

#include "platform/graphics/Bitmap.h"

#include <memory>

class QPixmap;

namespace quillon::platform {

class DeviceContext;

// A bitmap in the screen's own format, and the bitmap that a window's background picture
// carries; the pixels are a QImage.
class ImageBitmap final : public Bitmap {
public:
    explicit ImageBitmap(QImage image);
    explicit ImageBitmap(const QPixmap& picture);

    // A blank bitmap compatible with the context (the screen's 32-bit format), or none for a
    // size that is not positive.
    static std::unique_ptr<ImageBitmap> createCompatible(const DeviceContext* dc, int width,
                                                         int height);

    const QImage& image() const { return m_image; }

    QSize size() const override { return m_image.size(); }
    QImage pixels(const QRect& rect) const override;
    void store(const QPoint& at, const QImage& source, const QRect& sourceRect) override;

private:
    QImage m_image;
};

} // namespace quillon::platform
