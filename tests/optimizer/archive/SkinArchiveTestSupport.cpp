#include "tests/optimizer/archive/SkinArchiveTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <memory>

namespace quillon::optimizer::test {
namespace {

void setForm(archive* writer, ArchiveForm form) {
    if (form == ArchiveForm::Zip) {
        archive_write_set_format_zip(writer);
        return;
    }
    archive_write_set_format_pax_restricted(writer);
    if (form == ArchiveForm::Tar)
        return;
    if (form == ArchiveForm::TarGz) {
        archive_write_add_filter_gzip(writer);
        archive_write_set_filter_option(writer, "gzip", "compression-level", "1");
    } else {
        archive_write_add_filter_xz(writer);
        archive_write_set_filter_option(writer, "xz", "compression-level", "1");
    }
}

void describe(archive_entry* entry, const ArchiveEntry& what) {
    archive_entry_set_pathname_utf8(entry, what.path.toUtf8().constData());
    archive_entry_set_perm(entry, 0644);
    switch (what.type) {
    case ArchiveEntry::Type::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, what.zeros ? what.zeros : what.bytes.size());
        break;
    case ArchiveEntry::Type::Folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        archive_entry_set_perm(entry, 0755);
        break;
    case ArchiveEntry::Type::SymbolicLink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink_utf8(entry, what.linkTarget.toUtf8().constData());
        break;
    case ArchiveEntry::Type::HardLink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink_utf8(entry, what.linkTarget.toUtf8().constData());
        break;
    case ArchiveEntry::Type::Device:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdevmajor(entry, 1);
        archive_entry_set_rdevminor(entry, 3);
        break;
    }
}

void writeData(archive* writer, const ArchiveEntry& what) {
    if (what.type != ArchiveEntry::Type::File)
        return;
    if (!what.zeros) {
        archive_write_data(writer, what.bytes.constData(), size_t(what.bytes.size()));
        return;
    }
    const QByteArray block(1 << 20, '\0');
    for (qint64 left = what.zeros; left > 0; left -= block.size())
        archive_write_data(writer, block.constData(), size_t(std::min<qint64>(left, block.size())));
}

} // namespace

QString archiveEnding(ArchiveForm form) {
    switch (form) {
    case ArchiveForm::Zip:
        return QStringLiteral(".zip");
    case ArchiveForm::Tar:
        return QStringLiteral(".tar");
    case ArchiveForm::TarGz:
        return QStringLiteral(".tar.gz");
    case ArchiveForm::TarXz:
        return QStringLiteral(".tar.xz");
    }
    return {};
}

void writeArchive(const QString& path, ArchiveForm form, const QList<ArchiveEntry>& entries) {
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(),
                                                                   archive_write_free);
    setForm(writer.get(), form);
    ASSERT_EQ(archive_write_open_filename(writer.get(), QFile::encodeName(path).constData()),
              ARCHIVE_OK);
    for (const ArchiveEntry& what : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        describe(entry.get(), what);
        ASSERT_GE(archive_write_header(writer.get(), entry.get()), ARCHIVE_WARN)
            << archive_error_string(writer.get());
        writeData(writer.get(), what);
    }
    ASSERT_EQ(archive_write_close(writer.get()), ARCHIVE_OK) << archive_error_string(writer.get());
}

QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            contents[relative + u'/'] = {};
            continue;
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        contents[relative] = file.readAll();
    }
    return contents;
}

QList<ArchiveEntry> skinEntries(const QString& skinFolder, const QString& prefix) {
    QList<ArchiveEntry> entries;
    const QMap<QString, QByteArray> files = folderContents(skinFolder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        entries << ArchiveEntry{prefix + it.key(), it.value()};
    return entries;
}

} // namespace quillon::optimizer::test
