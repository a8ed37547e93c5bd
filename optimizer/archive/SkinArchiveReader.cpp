/*
 * Reads a zip or tar archive fully into memory with libarchive, one entry at a time, and stops at
 * the first problem with a reason for the user. It checks the format, the entry count, each name,
 * type and path, duplicate files, each file's size, and a total bound drawn from the archive's
 * size. The result holds either the files with their bytes or that reason. Folder entries are
 * checked but not kept.
 */
#include "optimizer/archive/SkinArchiveReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <memory>

namespace quillon::optimizer {
namespace {

// The block size libarchive reads from the file with.
constexpr size_t kBlock = 64 * 1024;

// The deleter lets every return path free the libarchive reader.
struct ReaderFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderFree>;

// Only the forms skins travel in: a zip, or a tar compressed with gzip or xz (or not at all).
Reader newReader() {
    Reader reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_filter_xz(reader.get());
    return reader;
}

QString libraryText(archive* reader) {
    const char* text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("no reason given");
}

const QString kNotAnArchive = QStringLiteral("the archive is not a zip, tar.gz or tar.xz archive");

// Why an archive could not be opened: libarchive decides on the format as it opens.
QString openRefusal(archive* reader) {
    // archive_format gives 0 while no format has been recognised, which is taken to mean the input
    // is not one of the accepted kinds.
    if (archive_format(reader) == 0)
        return kNotAnArchive;
    return QStringLiteral("the archive cannot be opened: %1").arg(libraryText(reader));
}

// Whole mebibytes, rounded down: 1.5 MiB shows as "1 MB".
QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

// The entry's name as UTF-8, strictly: a name that is not text is no plain file name.
std::optional<QString> entryName(archive_entry* entry) {
    // The UTF-8 name is preferred and the raw name is the fallback. The stateless decoder with its
    // error check refuses invalid UTF-8 rather than letting replacement characters through.
    const char* raw = archive_entry_pathname_utf8(entry);
    if (!raw)
        raw = archive_entry_pathname(entry);
    if (!raw)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = decoder.decode(QByteArrayView(raw));
    if (decoder.hasError())
        return std::nullopt;
    return name;
}

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// Why an entry of this type cannot be unpacked, or nothing for a file or a folder.
std::optional<QString> typeRefusal(archive_entry* entry, const QString& name) {
    // A hard link in a tar is stored with a regular file type, so the link targets are checked
    // before the type.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return QStringLiteral("%1 is a link").arg(quoted(name));
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return std::nullopt;
    case AE_IFLNK:
        return QStringLiteral("%1 is a link").arg(quoted(name));
    case AE_IFCHR:
    case AE_IFBLK:
        return QStringLiteral("%1 is a device file").arg(quoted(name));
    default:
        return QStringLiteral("%1 is neither a file nor a folder").arg(quoted(name));
    }
}

std::optional<QString> pathRefusal(const QString& path) {
    // Absolute and ".." paths get their own messages before the general plain-name test.
    if (path.startsWith(u'/'))
        return QStringLiteral("%1 is an absolute path").arg(quoted(path));
    if (path.split(u'/').contains(QStringLiteral("..")))
        return QStringLiteral("%1 reaches outside the skin's folder").arg(quoted(path));
    if (!SkinArchiveReader::plainPath(path))
        return QStringLiteral("%1 is not a plain file name").arg(quoted(path));
    return std::nullopt;
}

} // namespace

SkinArchiveReader::SkinArchiveReader(SkinArchiveLimits limits) : m_limits(limits) {}

bool SkinArchiveReader::plainPath(const QString& path) {
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    for (const QString& part : path.split(u'/')) {
        // Empty parts reject "a//b" and a trailing slash; each part is limited to 255 characters.
        if (part.isEmpty() || part == u"." || part == u".." || part.size() > 255)
            return false;
        for (const QChar c : part)
            if (c.category() == QChar::Other_Control || c == u'\\' || c.isNonCharacter() ||
                c.category() == QChar::Other_Format)
                return false;
    }
    return true;
}

SkinArchiveReader::Result SkinArchiveReader::readFile(const QString& path) const {
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("%1 is not a file").arg(quoted(path));
    // Opening with QFile first gives Qt's reason for an unreadable file; the file closes at the
    // end of the if.
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return QStringLiteral("the archive cannot be read: %1").arg(file.errorString());
    Reader reader = newReader();
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), kBlock) !=
        ARCHIVE_OK)
        return openRefusal(reader.get());
    // The file's size on disk is the base for the ratio bound.
    return read(reader.get(), info.size());
}

SkinArchiveReader::Result SkinArchiveReader::readBytes(const QByteArray& bytes) const {
    Reader reader = newReader();
    if (archive_read_open_memory(reader.get(), bytes.constData(), size_t(bytes.size())) !=
        ARCHIVE_OK)
        return openRefusal(reader.get());
    return read(reader.get(), bytes.size());
}

SkinArchiveReader::Result SkinArchiveReader::read(archive* reader, qint64 archiveBytes) const {
    // The total bound is the smaller of totalBytes and the ratio bound, where the ratio bound
    // never goes below ratioFloor. With, say, ratio 100, a floor of 10 MB and a total of 200 MB, a
    // 1 MB archive is held to 100 MB with the ratio message, and a 5 MB archive to 200 MB with the
    // size message.
    const qint64 byRatio = std::max(m_limits.ratioFloor, archiveBytes * m_limits.ratio);
    const bool ratioBinds = byRatio < m_limits.totalBytes;
    const qint64 totalBound = std::min(m_limits.totalBytes, byRatio);
    const QString overTotal =
        ratioBinds
            ? QStringLiteral("the archive unpacks to more than %1 times its own size")
                  .arg(m_limits.ratio)
            : QStringLiteral("the archive unpacks to more than %1").arg(megabytes(totalBound));
    Files files;
    Budget budget{0, totalBound, overTotal};
    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Codes below ARCHIVE_WARN are failures; warnings are let through. A failure before any
        // entry, with no format recognised, means the input is not an archive at all.
        if (status < ARCHIVE_WARN)
            return entries == 0 && archive_format(reader) == 0
                       ? kNotAnArchive
                       : QStringLiteral("the archive is damaged or cut short (%1)")
                             .arg(libraryText(reader));
        // The count includes skipped "." entries and folders, so it bounds the work done, not just
        // the files kept.
        if (++entries > m_limits.entries)
            return QStringLiteral("the archive holds more than %1 entries").arg(m_limits.entries);
        const std::optional<QString> raw = entryName(entry);
        if (!raw)
            return QStringLiteral("entry %1 has a name that is not a plain file name").arg(entries);
        QString path = *raw;
        // "tar -C folder ." writes "./name": the same place, said another way.
        if (path.startsWith(QLatin1String("./")))
            path = path.mid(2);
        // A bare "./" entry becomes empty after the cut and is skipped like ".".
        if (path.isEmpty() || path == u".")
            continue;
        if (const auto refusal = typeRefusal(entry, path))
            return *refusal;
        const bool folder = archive_entry_filetype(entry) == AE_IFDIR;
        // A folder's trailing slash would otherwise leave an empty last part, which plainPath
        // refuses.
        if (folder && path.endsWith(u'/'))
            path.chop(1);
        if (const auto refusal = pathRefusal(path))
            return *refusal;
        if (folder)
            continue;
        // The duplicate search is linear and compares paths exactly, with case.
        for (const SkinArchiveFile& file : std::as_const(files))
            if (file.path == path)
                return QStringLiteral("the archive holds %1 twice").arg(quoted(path));
        SkinArchiveFile file{path, {}};
        if (const auto refusal = readData(reader, entry, file, budget))
            return *refusal;
        files << std::move(file);
    }
    return files;
}

// `budget` is shared by all files of one archive, so each file's growth counts against the total.
std::optional<QString> SkinArchiveReader::readData(archive* reader, archive_entry* entry,
                                                   SkinArchiveFile& file, Budget& budget) const {
    const QString overFile = QStringLiteral("%1 unpacks to more than %2")
                                 .arg(quoted(file.path), megabytes(m_limits.fileBytes));
    // Grows the file to `size` bytes, zeros first, within the bounds.
    const auto growTo = [&](qint64 size) -> std::optional<QString> {
        if (size > m_limits.fileBytes)
            return overFile;
        // Only growth past the current size is added, so a file is never counted twice.
        budget.used += size - file.bytes.size();
        if (budget.used > budget.bound)
            return budget.over;
        file.bytes.resize(size, '\0');
        return std::nullopt;
    };
    // A declared size over the limit is refused before any data is read.
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > m_limits.fileBytes)
        return overFile;
    for (;;) {
        const void* data = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader, &data, &size, &offset);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            return QStringLiteral("the archive is damaged or cut short (%1)")
                .arg(libraryText(reader));
        // The blocks of a sparse file leave holes between them, which read as zeros.
        if (offset < file.bytes.size())
            return QStringLiteral("the archive is damaged: the parts of %1 overlap")
                .arg(quoted(file.path));
        // Bounding each part first keeps offset + size from overflowing before growTo compares it
        // with the limits.
        if (offset > m_limits.fileBytes || size > size_t(m_limits.fileBytes))
            return overFile;
        if (const auto refusal = growTo(offset + qint64(size)))
            return refusal;
        if (size > 0)
            std::memcpy(file.bytes.data() + offset, data, size);
    }
    // A sparse file may end in a hole.
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > file.bytes.size())
        return growTo(archive_entry_size(entry));
    return std::nullopt;
}

} // namespace quillon::optimizer
