/*
 * Keeps a bitmap as a QImage. createCompatible makes a black 32-bit RGB image, pixels hands out a
 * 32-bit RGB image of a rectangle, and store paints part of another image over this one, replacing
 * pixels rather than blending them.
 */
#include "platform/graphics/ImageBitmap.h"

#include <QPainter>
#include <QPixmap>

namespace quillon::platform {

ImageBitmap::ImageBitmap(QImage image) : m_image(std::move(image)) {}

ImageBitmap::ImageBitmap(const QPixmap& picture) : m_image(picture.toImage()) {}

std::unique_ptr<ImageBitmap> ImageBitmap::createCompatible(const DeviceContext*, int width,
                                                           int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::black);
    return std::make_unique<ImageBitmap>(std::move(image));
}

QImage ImageBitmap::pixels(const QRect& rect) const {
    // A rectangle covering the whole image takes the image itself, which Qt shares implicitly
    // rather than copying.
    QImage part = rect == m_image.rect() ? m_image : m_image.copy(rect);
    if (part.format() == QImage::Format_RGB32)
        return part;
    // The colour bytes are copied as they are, whatever the alpha says.
    if (part.format() == QImage::Format_ARGB32)
        return part.reinterpretAsFormat(QImage::Format_RGB32) ? part : QImage();
    return part.convertToFormat(QImage::Format_RGB32);
}

void ImageBitmap::store(const QPoint& at, const QImage& source, const QRect& sourceRect) {
    QPainter painter(&m_image);
    // Source mode makes the stored pixels replace the old ones, whatever alpha they carry.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, source, sourceRect);
}

} // namespace quillon::platform
