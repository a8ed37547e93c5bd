#pragma once

#include <QProcess>
#include <QTemporaryDir>

// The player as a user starts it after the first time: its own settings (not the first start,
// so no splash) and runtime folder, the demo disc in the drive (or none), on the given X display
// and session bus.
class PlayerLaunch {
public:
    enum class Disc { Demo, None };

    PlayerLaunch(const QString& display, const QString& sessionBus, Disc disc);

    bool ready() const { return m_home.isValid(); }
    // The program folder's player, or the one QUILLON_BENCH_PLAYER names.
    QString program() const;
    QProcessEnvironment environment() const { return m_environment; }
    // Sound goes to QUILLON_AUDIO_SINK's sink as the caller set it, else the desktop's output.
    static QString soundOutput();

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
};

// Resident, proportional and private memory of a running process, from /proc/<pid>/smaps_rollup.
struct ProcessMemory {
    double residentMiB = 0;
    double proportionalMiB = 0;
    double privateMiB = 0;
    double privateDirtyMiB = 0;

    static ProcessMemory of(qint64 pid);
};
