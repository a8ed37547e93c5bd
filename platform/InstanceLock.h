#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace quillon::platform {

// The previous-instance test: one lock per user and program in the runtime folder, held for the
// life of the process. The kernel drops it when its holder ends, however it ends, so a crashed
// player never blocks the next one.
class InstanceLock {
public:
    explicit InstanceLock(const QString& programName);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Whether another instance held the lock when this object was made; fixed from then on.
    bool previousInstance() const { return m_previousAtStart; }
    // A fresh test: takes the lock if it is free now. True while another instance holds it.
    bool anotherInstanceRunning();
    // Takes the lock the moment its holder lets it go, waiting on a thread of its own. A process
    // that goes on as the one instance while an ending one still holds the lock calls it, so
    // that later starts find it and hand over.
    void takeWhenReleased();
    bool held() const;

    // The runtime folder; without one, a private folder of ours in the temporary folder, or
    // under the user's cache when that one is not ours alone.
    static QString lockFolder();

private:
    bool tryTake();

    QString m_path;
    int m_fd = -1;
    bool m_held = false;
    bool m_previousAtStart = false;
    // Set by the waiting thread, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> m_takenByWaiter;
};

} // namespace quillon::platform
