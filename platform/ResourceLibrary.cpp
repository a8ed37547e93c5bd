/*
 * Wraps a binary resource file registered with QResource under a root of its own. load registers
 * it and the destructor unregisters the same file and root, so the resources are there for as long
 * as the object lives. find, size and bytes all look them up by the same ":<root>/<type>/<name>"
 * path.
 */
#include "platform/ResourceLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace quillon::platform {

std::unique_ptr<ResourceLibrary> ResourceLibrary::load(const QString& path) {
    // Each library gets a root of its own, so that no two libraries, nor the program's own
    // resources, see each other's names.
    static int loaded = 0;
    const QString file = QFileInfo(path).absoluteFilePath();
    // The counter goes up even when registration fails, so no root is used twice: the second call
    // gets "/quillon-library-2".
    const QString root = QStringLiteral("/quillon-library-%1").arg(++loaded);
    if (path.isEmpty() || !QFileInfo(file).isFile() || !QResource::registerResource(file, root))
        return nullptr;
    return std::unique_ptr<ResourceLibrary>(new ResourceLibrary(file, root));
}

ResourceLibrary::ResourceLibrary(QString file, QString root)
    : m_file(std::move(file)), m_root(std::move(root)) {}

ResourceLibrary::~ResourceLibrary() { QResource::unregisterResource(m_file, m_root); }

QString ResourceLibrary::path(const QString& name, int type) const {
    // Example: root "/quillon-library-1", type 10 and name "#5" give ":/quillon-library-1/10/#5".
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
    // A read that does not give exactly the resource's unpacked size counts as a failure.
    if (data.size() != size(name, type))
        return std::nullopt;
    return data;
}

} // namespace quillon::platform
