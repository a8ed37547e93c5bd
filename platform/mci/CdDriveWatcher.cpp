/*
 * Polls the drive about once a second on a member thread. It probes outside the lock and reads the
 * table of contents only when a disc newly becomes ready. It then publishes the status, the
 * contents and a bumped serial together under the mutex for current() to copy. The destructor sets
 * quit and joins, so it waits for any probe in progress.
 */
#include "platform/mci/CdDriveWatcher.h"

#include <chrono>

namespace quillon::platform {

// m_thread is declared last, so every other member is set before run() starts.
CdDriveWatcher::CdDriveWatcher(const QString& device, CdDiscStatus status)
    : m_device(device), m_status(status), m_thread([this] { run(); }) {}

CdDriveWatcher::~CdDriveWatcher() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

CdDiscStatus CdDriveWatcher::current(CdToc* toc, uint64_t* serial) const {
    std::lock_guard lock(m_mutex);
    if (toc)
        *toc = m_toc;
    if (serial)
        *serial = m_serial;
    return m_status;
}

void CdDriveWatcher::run() {
    std::unique_lock lock(m_mutex);
    // Returns true only once quit is set; a one-second timeout falls through to the next probe.
    while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_quit; })) {
        const CdDiscStatus known = m_status;
        lock.unlock();
        CdDiscStatus found = probeCdDrive(m_device);
        CdToc toc;
        // A disc that was there and is still there is not read again.
        const bool changed = found != known && !(known == CdDiscStatus::Unreadable &&
                                                  found == CdDiscStatus::Ready);
        if (changed && found == CdDiscStatus::Ready)
            found = readCdToc(m_device, toc);
        lock.lock();
        if (changed) {
            m_status = found;
            m_toc = std::move(toc);
            ++m_serial;
        }
    }
}

} // namespace quillon::platform
