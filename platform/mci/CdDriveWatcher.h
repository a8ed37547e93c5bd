#pragma once

#include "platform/mci/CdDisc.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillon::platform {

// Looks at a real drive once a second on its own thread and reads the table of contents of
// each disc put in, so that status queries answer from what it found without touching the
// drive.
class CdDriveWatcher {
public:
    CdDriveWatcher(const QString& device, CdDiscStatus status);
    ~CdDriveWatcher();

    // What the drive holds now; `serial` changes with every disc put in or taken out.
    CdDiscStatus current(CdToc* toc, uint64_t* serial) const;

private:
    void run();

    const QString m_device;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    CdDiscStatus m_status;
    CdToc m_toc;
    uint64_t m_serial = 0;
    std::thread m_thread;
};

} // namespace quillon::platform
