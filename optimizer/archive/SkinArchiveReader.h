#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct archive;
struct archive_entry;

namespace quillon::optimizer {

// What an archive from the internet may unpack to before it is given up. A skin is a script
// and sixteen small bitmaps: the bounds leave room for a skin many times larger than any
// shipped one and still stop a bomb after a fraction of a second.
struct SkinArchiveLimits {
    qint64 totalBytes = 64LL << 20;
    qint64 fileBytes = 16LL << 20;
    int entries = 256;
    // Unpacked bytes for each byte of archive, past a floor that small archives always get.
    qint64 ratio = 1000;
    qint64 ratioFloor = 4LL << 20;
};

// One file of an archive, with its path inside it ("Skin/skin.bmp").
struct SkinArchiveFile {
    QString path;
    QByteArray bytes;
};

// Reads a `.zip`, `.tar.gz` or `.tar.xz` into memory, refusing what a skin never holds and
// what could write outside the folder it is unpacked into: absolute paths, "..", links, device
// files and names that are not plain file names. Nothing is written anywhere.
class SkinArchiveReader {
public:
    using Files = QList<SkinArchiveFile>;
    // The files, or why the archive is refused.
    using Result = std::variant<Files, QString>;

    explicit SkinArchiveReader(SkinArchiveLimits limits = {});

    Result readFile(const QString& path) const;
    Result readBytes(const QByteArray& bytes) const;

    // True for a path of plain names joined by '/': no empty, "." or ".." part, no control
    // character or backslash, and not absolute.
    static bool plainPath(const QString& path);

private:
    // What the files unpacked so far have used of the bound on their sum.
    struct Budget {
        qint64 used;
        qint64 bound;
        QString over; // why an archive past the bound is refused
    };

    Result read(::archive* reader, qint64 archiveBytes) const;
    std::optional<QString> readData(::archive* reader, ::archive_entry* entry,
                                    SkinArchiveFile& file, Budget& budget) const;

    SkinArchiveLimits m_limits;
};

} // namespace quillon::optimizer
