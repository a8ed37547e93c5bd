/*
 * Packs the top level of a skin folder into a zip built wholly in memory, and only then hands the
 * bytes to AtomicFileWriter, so no archive file is written unless every entry was packed. The zip
 * writer sends its output through appendTo into a QByteArray. Each file becomes one entry under a
 * folder named after the skin folder. The first failure returns its reason, and the unique_ptr
 * deleters free the writer and the entry on every way out.
 */
#include "optimizer/archive/SkinArchiveWriter.h"

#include "platform/files/AtomicFileWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace quillon::optimizer {
namespace {

struct WriterFree {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryFree {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// This is the zip writer's output callback: `buffer` is the QByteArray given to
// archive_write_open. Reporting the whole size as written tells the zip writer that nothing was
// dropped.
la_ssize_t appendTo(archive*, void* buffer, const void* bytes, size_t size) {
    static_cast<QByteArray*>(buffer)->append(static_cast<const char*>(bytes), qsizetype(size));
    return la_ssize_t(size);
}

QString libraryText(archive* writer) {
    const char* text = archive_error_string(writer);
    return text ? QString::fromUtf8(text) : QStringLiteral("no reason given");
}

} // namespace

std::optional<QString> SkinArchiveWriter::write(const QString& skinFolder,
                                                const QString& archivePath) {
    const QDir folder(skinFolder);
    if (!folder.exists())
        return QStringLiteral("%1 is not a folder").arg(skinFolder);
    // cleanPath drops a trailing separator, so "skins/Blue/" still names the folder "Blue" rather
    // than giving an empty name.
    const QString name = QFileInfo(QDir::cleanPath(folder.absolutePath())).fileName();
    QByteArray zip;
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    // A zip is not written in tape blocks: no padding after its end.
    archive_write_set_bytes_per_block(writer.get(), 0);
    // There are no open or close callbacks; the zip array is the client data that appendTo
    // receives.
    if (archive_write_open(writer.get(), &zip, nullptr, appendTo, nullptr) != ARCHIVE_OK)
        return libraryText(writer.get());
    // Only regular files directly in the folder are taken, hidden ones included; links and
    // subfolders are left out. Sorting by name gives the entries a fixed order.
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 cannot be read: %2").arg(info.filePath(), file.errorString());
        const QByteArray bytes = file.readAll();
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        // Every entry sits inside one folder: skin.bmp in folder Blue becomes "Blue/skin.bmp".
        archive_entry_set_pathname_utf8(entry.get(), (name + u'/' + info.fileName()).toUtf8());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), bytes.size());
        archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
        // archive_write_data returns the count it took, so a short write counts as a failure too.
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK ||
            archive_write_data(writer.get(), bytes.constData(), size_t(bytes.size())) !=
                bytes.size())
            return QStringLiteral("%1 cannot be packed: %2")
                .arg(info.fileName(), libraryText(writer.get()));
    }
    // Closing writes the end of the zip, and until then the buffer is not a whole archive.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return libraryText(writer.get());
    return AtomicFileWriter::write(archivePath, zip);
}

} // namespace quillon::optimizer
