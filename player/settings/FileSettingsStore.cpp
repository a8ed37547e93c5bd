/*
 * Implements the file store with POSIX calls. Save runs under a WriterLock, re-reads the file
 * through openAndParse and keeps its text, and writes only when no file exists or the formatted
 * result differs from that text. Read goes through refresh, which parses again only when stat
 * shows a different inode or device than the descriptor that remember holds. That descriptor stays
 * open in m_parsedFd until the next remember or the destructor, and m_entries holds what was
 * parsed from it.
 */
#include "player/settings/FileSettingsStore.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/SystemError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

// The file's bytes up to the size bound; `whole` tells whether that was all of it.
QByteArray readWhole(int fd, bool* whole) {
    QByteArray bytes;
    char buffer[65536];
    *whole = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A failed read, or a chunk that would carry the total past MaxFileSize, marks the result
        // partial; that chunk is not appended, so the bytes end before the chunk that would cross
        // the bound.
        if (n < 0 || bytes.size() + n > FileSettingsStore::MaxFileSize)
            *whole = false;
        // Stops at end of file (n == 0) or at the first failure; an empty file gives empty bytes
        // with whole still true.
        if (n <= 0 || !*whole)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

// Holds the writers' lock for one Save; the kernel drops it if the process dies.
class WriterLock {
public:
    // Opens or creates the lock file with owner-only rights and waits for the exclusive flock,
    // retrying when a signal interrupts the wait; if the open fails, m_fd is negative and no lock
    // is taken.
    explicit WriterLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    // Closing the descriptor releases the flock, so the lock lasts as long as this object's scope
    // in Save.
    ~WriterLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    int m_fd;
};

} // namespace

FileSettingsStore::FileSettingsStore(QString folder)
    : m_folder(std::move(folder)), m_filePath(m_folder + QStringLiteral("/settings.ini")),
      m_lockPath(m_folder + QStringLiteral("/settings.lock")) {}

FileSettingsStore::~FileSettingsStore() {
    if (m_parsedFd >= 0)
        ::close(m_parsedFd);
}

// Falls back to ~/.config when XDG_CONFIG_HOME is empty or relative; e.g. XDG_CONFIG_HOME=cfg
// gives $HOME/.config/Quillon.
QString FileSettingsStore::defaultFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Quillon");
}

QString FileSettingsStore::Read(const QString& application, const QString& section,
                                const QString& key, const QString& defaultValue) {
    // Brought up to date first, so a Save made by another process since the last Read is seen.
    refresh();
    return m_entries.value(SettingsFile::entryName(application, section, key), defaultValue);
}

void FileSettingsStore::Save(const QString& application, const QString& section, const QString& key,
                             const QString& text) {
    // The folder must exist before the lock file can be created inside it.
    QDir().mkpath(m_folder);
    WriterLock lock(m_lockPath);
    int fd = -1;
    QString problem;
    QByteArray current;
    // Parsed under the lock, so no other writer can replace the file between this read and the
    // write below; current keeps the bytes for the no-change check.
    SettingsFile::Entries entries = openAndParse(fd, &problem, &current);
    // fd is -1 both when the file is missing and when it cannot be opened; in the second case
    // problem is already set and nothing is written.
    const bool exists = fd >= 0;
    if (fd >= 0) {
        struct stat info {};
        // Root may write anything; a file its owner made read-only still stays as it is.
        if (problem.isEmpty() && ::fstat(fd, &info) == 0 && !(info.st_mode & S_IWUSR))
            problem = QStringLiteral("%1 is read-only").arg(m_filePath);
        ::close(fd);
    }
    // Any problem so far (unreadable, partly read, read-only) leaves the file untouched and goes
    // only to the handler.
    if (problem.isEmpty()) {
        entries.insert(SettingsFile::entryName(application, section, key), text);
        // Most saves of a start write what the file already says (the version, the skin's
        // author, its modes); each write syncs to disk, which the start-up need not wait for.
        if (!exists || SettingsFile::format(entries) != current)
            problem = writeLocked(entries);
    }
    if (!problem.isEmpty())
        saveFailed(problem);
}

void FileSettingsStore::refresh() {
    struct stat now {};
    // A file that cannot be stat'ed drops the cached entries and closes the old descriptor, so
    // Read returns defaults.
    if (::stat(QFile::encodeName(m_filePath).constData(), &now) != 0) {
        remember(-1, {});
        return;
    }
    // Matching inode and device of the still-open parsed file mean the path names the same file,
    // so the cache is kept.
    if (m_parsedFd >= 0 && now.st_ino == m_parsedInode && now.st_dev == m_parsedDevice)
        return;
    int fd = -1;
    SettingsFile::Entries entries = openAndParse(fd);
    remember(fd, std::move(entries));
}

SettingsFile::Entries FileSettingsStore::openAndParse(int& fd, QString* problem,
                                                      QByteArray* bytes) const {
    // O_CLOEXEC keeps this descriptor, which refresh may hold for long, out of child processes.
    fd = ::open(QFile::encodeName(m_filePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A missing file is no problem for Save: it starts from no entries and creates the file.
        if (problem && error != ENOENT)
            *problem = QStringLiteral("%1 cannot be read: %2").arg(m_filePath, systemError(error));
        return {};
    }
    bool whole = true;
    const QByteArray read = readWhole(fd, &whole);
    // A partial read still returns the entries parsed from what was read; only a caller passing
    // problem learns that it was incomplete.
    if (problem && !whole)
        *problem = QStringLiteral("%1 could not be read whole (it may be over %2 MiB)")
                       .arg(m_filePath)
                       .arg(MaxFileSize / (1024 * 1024));
    if (bytes)
        *bytes = read;
    return SettingsFile::parse(read);
}

// The reason the entries were not written, or the empty text.
QString FileSettingsStore::writeLocked(const SettingsFile::Entries& entries) {
    if (auto why = AtomicFileWriter::write(m_filePath, SettingsFile::format(entries)))
        return QStringLiteral("%1 cannot be written: %2").arg(m_filePath, *why);
    return {};
}

// Takes ownership of fd and closes the previously held descriptor first.
void FileSettingsStore::remember(int fd, SettingsFile::Entries entries) {
    if (m_parsedFd >= 0)
        ::close(m_parsedFd);
    m_parsedFd = fd;
    m_entries = std::move(entries);
    struct stat parsed {};
    // With fd at -1 the inode and device keep their old values, but refresh tests m_parsedFd
    // first, so those values are not compared.
    if (fd >= 0 && ::fstat(fd, &parsed) == 0) {
        m_parsedInode = parsed.st_ino;
        m_parsedDevice = parsed.st_dev;
    }
}

} // namespace quillon
