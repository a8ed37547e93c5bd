#pragma once

#include <future>
#include <thread>

namespace quillon::platform {

// Has the system's fonts listed on a thread of its own, so that the first font a window sets
// finds the list made instead of making it on the way to the first frame. Made first thing in
// main: fontconfig reads its configuration (the larger part) while the application connects to
// the display; Qt lists the fonts once the application is made.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Qt's font list needs the application: called once it is made.
    void applicationMade();
    // Waits for the thread; called before the application goes, and by the destructor.
    void join();

private:
    std::promise<bool> m_application;
    std::thread m_thread;
};

} // namespace quillon::platform
