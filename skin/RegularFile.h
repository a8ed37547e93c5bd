#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quillon {

// Reads the files that a skin names, which may be anything: only a regular file is read, its
// open never waits (a FIFO or a device is refused, not opened for reading), and never more than
// the caller can use.
namespace RegularFile {

enum class Status { Read, Missing, CannotOpen, NotRegular, TooLarge, CannotRead };

// Tells from the bytes read so far whether the caller has all it needs.
using Enough = std::function<bool(const QByteArray& head)>;

// Reads the file whole into `bytes`, or only as far as `enough` asks for; TooLarge when more than
// `limit` bytes would be needed (then `bytes` is left empty).
Status read(const QString& path, qint64 limit, QByteArray* bytes, const Enough& enough = {});

} // namespace RegularFile

} // namespace quillon
