#pragma once

#include <thread>

namespace quillon::platform {

// Has Qt list the system's fonts (it asks fontconfig for every one) on a thread of its own, made
// right after the application, so that the first font a window sets finds the list made instead
// of making it on the way to the first frame. The thread is joined when the object goes.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace quillon::platform
