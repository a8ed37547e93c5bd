#pragma once

#include <cstdint>

namespace quillon::platform {

class DeviceContext;

enum class RasterOp : uint32_t { SRCCOPY = 0x00CC0020 };
constexpr RasterOp SRCCOPY = RasterOp::SRCCOPY;

// Copies the rectangle of `width` × `height` pixels at (`srcX`, `srcY`) of `src` to (`x`, `y`) of
// `dst`. The parts outside either bitmap are left out. The source must be a memory context; the
// target a memory context or a paint target. Returns false when nothing could be copied
// (source copy is the only raster operation).
bool BitBlt(DeviceContext* dst, int x, int y, int width, int height, const DeviceContext* src,
            int srcX, int srcY, RasterOp rop);

} // namespace quillon::platform
