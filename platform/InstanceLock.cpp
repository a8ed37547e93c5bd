#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillon::platform {

InstanceLock::InstanceLock(const QString& programName)
    : m_path(lockFolder() + u'/' + programName + QStringLiteral(".instance.lock")) {
    m_previousAtStart = !tryTake();
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::lockFolder() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath() + QStringLiteral("/quillon-") + QString::number(::getuid());
    QDir().mkpath(folder);
    return folder;
}

bool InstanceLock::anotherInstanceRunning() {
    return !tryTake();
}

bool InstanceLock::tryTake() {
    if (m_held)
        return true;
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return true; // no lock can be had: behave as the only instance rather than refuse to run
    m_held = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    return m_held;
}

} // namespace quillon::platform
