#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace quillon::platform {

// A data-only library: an external Qt resource file (made with `rcc -binary`) whose resources
// are read like those of a program, <type>/<name> at its root. Loaded for as long as the object
// lives.
class ResourceLibrary {
public:
    // LoadLibraryEx as a data file: the library, or none when the file is not one.
    static std::unique_ptr<ResourceLibrary> load(const QString& path);
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // FindResource: whether the library holds the resource.
    bool find(const QString& name, int type) const;
    // SizeofResource: the size of its bytes, 0 when there is no such resource.
    qsizetype size(const QString& name, int type) const;
    // LoadResource: its bytes, or none when they cannot be read.
    std::optional<QByteArray> bytes(const QString& name, int type) const;

private:
    ResourceLibrary(QString file, QString root);
    QString path(const QString& name, int type) const;

    QString m_file;
    QString m_root;
};

} // namespace quillon::platform
