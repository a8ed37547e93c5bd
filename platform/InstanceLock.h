#pragma once

#include <QString>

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

    static QString lockFolder();

private:
    bool tryTake();

    QString m_path;
    int m_fd = -1;
    bool m_held = false;
    bool m_previousAtStart = false;
};

} // namespace quillon::platform
