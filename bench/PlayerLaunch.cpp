/*
 * Builds the environment for launching the player in a temporary home. The constructor makes
 * config and runtime folders there, stores one setting, and overrides the display, bus, Qt
 * platform, XDG folders and disc device on top of the system environment. The temporary directory
 * is removed with this object, so it must outlive the launched process. ProcessMemory::of reads a
 * running process's memory summary from /proc.
 */
#include "PlayerLaunch.h"

#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"

#include <QDir>
#include <QFile>

PlayerLaunch::PlayerLaunch(const QString& display, const QString& sessionBus, Disc disc)
    : m_environment(QProcessEnvironment::systemEnvironment()) {
    const QString config = m_home.path() + QStringLiteral("/config");
    const QString runtime = m_home.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // Owner-only access, as the XDG base directory rules require of a runtime folder.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    quillon::FileSettingsStore store(config + QStringLiteral("/Quillon"));
    quillon::Settings(store).save(QStringLiteral("Run6.0"), QStringLiteral("1"));

    m_environment.insert(QStringLiteral("DISPLAY"), display);
    // An empty address leaves whatever bus the system environment already names.
    if (!sessionBus.isEmpty())
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // With Disc::None the device names a cue path in the temporary home that nothing here writes.
    m_environment.insert(QStringLiteral("QUILLON_CD_DEVICE"),
                         disc == Disc::Demo
                             ? QStringLiteral(QUILLON_PROGRAM_DIR "/demo/quillon-demo.cue")
                             : m_home.path() + QStringLiteral("/no-disc.cue"));
}

QString PlayerLaunch::program() const {
    // Another build of the player (placed in the program folder) for a comparison.
    const QString other = qEnvironmentVariable("QUILLON_BENCH_PLAYER");
    return other.isEmpty() ? QStringLiteral(QUILLON_PROGRAM_DIR "/quillon") : other;
}

QString PlayerLaunch::soundOutput() {
    const QString sink = qEnvironmentVariable("QUILLON_AUDIO_SINK");
    return sink.isEmpty() ? QStringLiteral("the desktop's output") : sink;
}

ProcessMemory ProcessMemory::of(qint64 pid) {
    ProcessMemory memory;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    // An unreadable file, such as that of a process that has exited, gives all zeros.
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    const auto mib = [](const QByteArray& line) {
        // Values are in kB: "Rss:   20480 kB" keeps "20480" and gives 20 MiB.
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    };
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            memory.residentMiB = mib(line);
        else if (line.startsWith("Pss:"))
            memory.proportionalMiB = mib(line);
        else if (line.startsWith("Private_Clean:"))
            memory.privateMiB += mib(line);
        else if (line.startsWith("Private_Dirty:")) {
            // Private memory is clean plus dirty.
            memory.privateMiB += mib(line);
            memory.privateDirtyMiB = mib(line);
        }
    }
    return memory;
}
