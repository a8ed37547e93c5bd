#pragma once

class QPainter;

namespace quillon::platform {

class Bitmap;

// A place that bit-block transfers read from or draw into: a memory context holding a bitmap,
// a painter of a window or image, or the screen.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // The bitmap the context holds, if it is a memory context.
    virtual Bitmap* bitmap() const { return nullptr; }
    // The painter that draws on the context's target, if it is a paint target.
    virtual QPainter* painter() const { return nullptr; }
};

} // namespace quillon::platform
