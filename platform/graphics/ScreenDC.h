#pragma once

#include "platform/graphics/DeviceContext.h"

#include <memory>

namespace quillon::platform {

// The screen's device context: what memory contexts and compatible bitmaps are made for.
class ScreenDC final : public DeviceContext {
public:
    // The screen's context, or none when the program has no screen (no graphical application).
    static std::unique_ptr<ScreenDC> get();

private:
    ScreenDC() = default;
};

} // namespace quillon::platform
