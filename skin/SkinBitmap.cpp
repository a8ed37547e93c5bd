/*
 * Reads a skin bitmap through RegularFile with the MaxInputSize bound, turns each failure status
 * into a problem text, then decodes the bytes in memory with Qt's BMP reader only.
 */
#include "skin/SkinBitmap.h"

#include "platform/InputBound.h"
#include "skin/RegularFile.h"
#include "skin/SkinScript.h"

#include <QBuffer>
#include <QImageReader>

namespace quillon::SkinBitmap {
namespace {

// Problem texts are phrased to follow the file's name, such as "is missing".
std::optional<QImage> fail(QString* problem, const QString& text) {
    if (problem)
        *problem = text;
    return std::nullopt;
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

std::optional<QImage> load(const QString& path, QString* problem) {
    QByteArray bytes;
    switch (RegularFile::read(path, platform::MaxInputSize, &bytes)) {
    case RegularFile::Status::Read:
        break;
    case RegularFile::Status::Missing:
        return fail(problem, QStringLiteral("is missing"));
    case RegularFile::Status::CannotOpen:
        return fail(problem, QStringLiteral("cannot be read: it cannot be opened"));
    case RegularFile::Status::NotRegular:
        return fail(problem, QStringLiteral("cannot be read: it is not a regular file"));
    case RegularFile::Status::TooLarge:
        return fail(problem, QStringLiteral("cannot be read: it is larger than %1 MiB")
                                 .arg(platform::MaxInputSize / (1024 * 1024)));
    case RegularFile::Status::CannotRead:
        return fail(problem, QStringLiteral("cannot be read"));
    }
    // The decoder works on the bytes already in memory, so the file is opened only once.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Only the Windows bitmap reader: a file of another format under a .bmp name is no bitmap.
    reader.setAutoDetectImageFormat(false);
    // size() reads only the header, so an oversized bitmap is refused before its pixels are
    // decoded; an invalid size leaves the decision to read().
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > SkinScript::MaxExtent || size.height() > SkinScript::MaxExtent))
        return fail(
            problem,
            QStringLiteral("cannot be read: it is %1, larger than a screen can show (%2 x %2)")
                .arg(sizeText(size))
                .arg(SkinScript::MaxExtent));
    QImage image = reader.read();
    // A null image covers truncated data and content that is not BMP.
    if (image.isNull())
        return fail(problem, QStringLiteral("cannot be read: it is not a Windows bitmap"));
    return image;
}

} // namespace quillon::SkinBitmap
