#include "platform/files/AtomicFileWriter.h"

#include "platform/files/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

// The file a link names, so the link itself stays; other paths as they are.
QString finalPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

// A new file beside `path`, named so no other writer's file is taken; -1 with errno on failure.
int createBeside(const QString& path, QByteArray& tempName) {
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = QFile::encodeName(
            stem + QString::number(QRandomGenerator::global()->generate(), 36) + u'~');
        // 0666 lets the umask decide, as for any new file the user makes.
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Every byte, through interruptions and partial writes; the reason it stopped short otherwise.
std::optional<QString> writeAll(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            return QStringLiteral("only %1 of %2 bytes reached the disk: %3")
                .arg(done)
                .arg(bytes.size())
                .arg(systemError(error));
        }
        done += n;
    }
    return std::nullopt;
}

// Writes, syncs and checks the new file; the reason it cannot replace the old one otherwise.
std::optional<QString> fillAndSync(int fd, const QByteArray& bytes) {
    if (auto reason = writeAll(fd, bytes))
        return reason;
    if (::fsync(fd) != 0)
        return systemError(errno);
    // A disk that fills up can take part of the bytes while every write reports them all;
    // only the size on the disk tells.
    struct stat written {};
    if (::fstat(fd, &written) != 0)
        return systemError(errno);
    if (written.st_size != bytes.size())
        return QStringLiteral("only %1 of %2 bytes reached the disk; is it full?")
            .arg(qint64(written.st_size))
            .arg(bytes.size());
    return std::nullopt;
}

// The old file's permission bits go to its replacement, as a user editing it in place expects.
void keepMode(int fd, const QByteArray& path) {
    struct stat old {};
    if (::stat(path.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
}

// Makes the rename itself last through a power cut; a folder that refuses costs nothing more.
void syncFolder(const QString& path) {
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

std::optional<QString> AtomicFileWriter::write(const QString& path, const QByteArray& bytes) {
    const QString target = finalPath(path);
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray tempName;
    const int fd = createBeside(target, tempName);
    if (fd < 0)
        return QStringLiteral("no new file can be made beside it: %1").arg(systemError(errno));
    keepMode(fd, targetName);
    std::optional<QString> reason = fillAndSync(fd, bytes);
    if (::close(fd) != 0 && !reason)
        reason = systemError(errno);
    if (!reason && ::rename(tempName.constData(), targetName.constData()) != 0)
        reason = systemError(errno);
    if (reason) {
        ::unlink(tempName.constData());
        return reason;
    }
    syncFolder(target);
    return std::nullopt;
}

} // namespace quillon
