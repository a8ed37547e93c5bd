#pragma once

#include <QString>

#include <optional>

namespace quillon::optimizer {

// Writes a skin's folder as a `.zip` that SkinArchiveInstaller takes: the folder's files inside
// one folder of the skin's name. The archive appears whole or not at all.
class SkinArchiveWriter {
public:
    // Why the archive was not written, or nothing once it is.
    static std::optional<QString> write(const QString& skinFolder, const QString& archivePath);
};

} // namespace quillon::optimizer
