#pragma once

#include "platform/graphics/DeviceContext.h"

#include <memory>

namespace quillon::platform {

// A memory device context: holds one bitmap at a time, which bit-block transfers then read
// and write. A new context holds a 1×1 stock bitmap, as the caller must select back the bitmap
// it replaced before deleting its own.
class MemoryDC final : public DeviceContext {
public:
    // A memory context compatible with `reference`, or with the screen when it is null.
    static std::unique_ptr<MemoryDC> createCompatible(const DeviceContext* reference);

    // Selects the bitmap into the context and returns the one it replaces.
    Bitmap* SelectObject(Bitmap* bitmap);

    Bitmap* bitmap() const override { return m_bitmap; }

private:
    MemoryDC();

    Bitmap* m_bitmap;
};

} // namespace quillon::platform
