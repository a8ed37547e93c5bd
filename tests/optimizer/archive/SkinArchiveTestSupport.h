#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace quillon::optimizer::test {

// One entry of an archive the tests write; `size` stands for that many zero bytes when the
// bytes themselves would be too many to hold.
struct ArchiveEntry {
    enum class Type { File, Folder, SymbolicLink, HardLink, Device };
    ArchiveEntry(QString path, QByteArray bytes = {}, Type type = Type::File,
                 QString linkTarget = {}, qint64 zeros = 0)
        : path(std::move(path)), bytes(std::move(bytes)), type(type),
          linkTarget(std::move(linkTarget)), zeros(zeros) {}
    QString path;
    QByteArray bytes;
    Type type = Type::File;
    QString linkTarget;
    qint64 zeros = 0;
};

enum class ArchiveForm { Zip, Tar, TarGz, TarXz };

// ".zip", ".tar", ".tar.gz" or ".tar.xz".
QString archiveEnding(ArchiveForm form);

// Writes the entries as they are, unchecked, with libarchive: the archives a hostile page
// could hand out as well as good ones.
void writeArchive(const QString& path, ArchiveForm form, const QList<ArchiveEntry>& entries);

// The files of a folder, with their paths below it, the folders as empty values ending in '/'.
QMap<QString, QByteArray> folderContents(const QString& folder);

// The entries for a skin folder's files, each path put below `prefix` ("" or "Name/").
QList<ArchiveEntry> skinEntries(const QString& skinFolder, const QString& prefix);

} // namespace quillon::optimizer::test
