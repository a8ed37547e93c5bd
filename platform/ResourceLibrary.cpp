#include "platform/ResourceLibrary.h"

#include "platform/ResourceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace quillon::platform {

std::unique_ptr<ResourceLibrary> ResourceLibrary::load(const QString& path) {
    // The file is read once and checked before Qt sees it, so that it cannot change in between.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxSize)
        return nullptr;
    QByteArray bytes = file.readAll();
    if (!ResourceFile::wellFormed(bytes))
        return nullptr;
    // Each library gets a root of its own, so that no two libraries, nor the program's own
    // resources, see each other's names.
    static int loaded = 0;
    const QString root = QStringLiteral("/quillon-library-%1").arg(++loaded);
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(bytes.constData()), root))
        return nullptr;
    return std::unique_ptr<ResourceLibrary>(new ResourceLibrary(std::move(bytes), root));
}

ResourceLibrary::ResourceLibrary(QByteArray bytes, QString root)
    : m_bytes(std::move(bytes)), m_root(std::move(root)) {}

ResourceLibrary::~ResourceLibrary() {
    QResource::unregisterResource(reinterpret_cast<const uchar*>(m_bytes.constData()), m_root);
}

QString ResourceLibrary::path(const QString& name, int type) const {
    return QStringLiteral(":%1/%2/%3").arg(m_root).arg(type).arg(name);
}

bool ResourceLibrary::find(const QString& name, int type) const {
    return !name.isEmpty() && QFileInfo(path(name, type)).isFile();
}

qsizetype ResourceLibrary::size(const QString& name, int type) const {
    return find(name, type) ? QResource(path(name, type)).uncompressedSize() : 0;
}

std::optional<QByteArray> ResourceLibrary::bytes(const QString& name, int type) const {
    QFile file(path(name, type));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (data.size() != size(name, type))
        return std::nullopt;
    return data;
}

} // namespace quillon::platform
