/*
 * A memory context starts out holding one static 1×1 stock bitmap shared by all contexts, and
 * swaps bitmaps by pointer without owning them.
 */
#include "platform/graphics/MemoryDC.h"

#include "platform/graphics/ImageBitmap.h"

namespace quillon::platform {
namespace {

Bitmap* stockBitmap() {
    static ImageBitmap stock(QImage(1, 1, QImage::Format_Mono));
    return &stock;
}

} // namespace

MemoryDC::MemoryDC() : m_bitmap(stockBitmap()) {}

std::unique_ptr<MemoryDC> MemoryDC::createCompatible(const DeviceContext*) {
    return std::unique_ptr<MemoryDC>(new MemoryDC());
}

Bitmap* MemoryDC::SelectObject(Bitmap* bitmap) {
    // A null bitmap changes nothing and returns null.
    if (!bitmap)
        return nullptr;
    Bitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    return previous;
}

} // namespace quillon::platform
