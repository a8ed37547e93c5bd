#include "skin/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::RegularFile {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

constexpr qint64 kChunk = 64 * 1024;

} // namespace

Status read(const QString& path, qint64 limit, QByteArray* bytes, const Enough& enough) {
    bytes->clear();
    // Opening some devices does something by itself, so what is plainly no regular file is not
    // opened at all. Should the path change in between, O_NONBLOCK makes the open of a FIFO
    // without a writer return at once, and fstat turns it away before anything is read.
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0)
        return errno == ENOENT ? Status::Missing : Status::CannotOpen;
    if (!S_ISREG(named.st_mode))
        return Status::NotRegular;
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return errno == ENOENT ? Status::Missing : Status::CannotOpen;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return Status::CannotOpen;
    if (!S_ISREG(info.st_mode))
        return Status::NotRegular;
    QByteArray result;
    for (;;) {
        if (enough && enough(result))
            break;
        if (result.size() > limit)
            return Status::TooLarge;
        const qint64 room = std::min(kChunk, limit + 1 - result.size());
        const qsizetype before = result.size();
        result.resize(before + room);
        const ssize_t n = ::read(file.get(), result.data() + before, size_t(room));
        if (n < 0 && errno == EINTR) {
            result.resize(before);
            continue;
        }
        if (n < 0)
            return Status::CannotRead;
        result.resize(before + n);
        if (n == 0)
            break;
    }
    if (result.size() > limit)
        return Status::TooLarge;
    *bytes = std::move(result);
    return Status::Read;
}

} // namespace quillon::RegularFile
