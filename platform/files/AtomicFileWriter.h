#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon {

// Replaces a file by a whole new one or leaves it as it was: the bytes go to a file beside it,
// which is renamed over it only once every byte is known to be on the disk. QSaveFile alone
// is not enough: a write cut short by a full disk or a size limit can still commit.
class AtomicFileWriter {
public:
    // Why the file was left as it was, or nothing once `bytes` have replaced it. A link is
    // followed: the file it names is replaced and the link stays.
    static std::optional<QString> write(const QString& path, const QByteArray& bytes);
};

} // namespace quillon
