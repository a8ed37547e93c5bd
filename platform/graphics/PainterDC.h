#pragma once

#include "platform/graphics/DeviceContext.h"

namespace quillon::platform {

// A paint target as a device context: bit-block transfers into it draw with the painter (a
// window's paint event, an image, a pixmap).
class PainterDC final : public DeviceContext {
public:
    explicit PainterDC(QPainter& painter) : m_painter(&painter) {}

    QPainter* painter() const override { return m_painter; }

private:
    QPainter* m_painter;
};

} // namespace quillon::platform
