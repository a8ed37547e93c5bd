#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::platform {
namespace {

// A folder only this user can enter: made 0700 when missing, and refused when it is a link,
// belongs to someone else or lets others in, since whoever could write there could hold our
// lock and make every start hand over and quit.
bool isPrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString cacheLockFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/quillon");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

InstanceLock::InstanceLock(const QString& programName)
    : m_path(lockFolder() + u'/' + programName + QStringLiteral(".instance.lock")),
      m_takenByWaiter(std::make_shared<std::atomic<bool>>(false)) {
    m_previousAtStart = !tryTake();
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::lockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    const QString temporary =
        QDir::tempPath() + QStringLiteral("/quillon-") + QString::number(::getuid());
    return isPrivateFolder(temporary) ? temporary : cacheLockFolder();
}

bool InstanceLock::anotherInstanceRunning() {
    return !tryTake();
}

bool InstanceLock::held() const {
    return m_held || *m_takenByWaiter;
}

void InstanceLock::takeWhenReleased() {
    if (held() || m_fd < 0)
        return;
    // A lock belongs to the open file: the copy the thread waits on takes it for m_fd as well,
    // and closing the copy afterwards keeps it.
    const int waitFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (waitFd < 0)
        return;
    std::thread([waitFd, taken = m_takenByWaiter] {
        int result;
        do
            result = ::flock(waitFd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        *taken = result == 0;
        ::close(waitFd);
    }).detach();
}

bool InstanceLock::tryTake() {
    if (held())
        return true;
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return true; // no lock can be had: behave as the only instance rather than refuse to run
    m_held = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    return m_held;
}

} // namespace quillon::platform
