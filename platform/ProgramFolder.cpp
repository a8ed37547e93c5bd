#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillon::platform {
namespace {

QString& overridden() {
    static QString folder;
    return folder;
}

} // namespace

QString ProgramFolder::path() {
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::override(const QString& folder) {
    overridden() = folder;
}

QString shortPathName(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QString absolute = info.absoluteFilePath();
    // A folder given with its trailing separator keeps it, as callers append names to it.
    if (path.endsWith(u'/') && !absolute.endsWith(u'/'))
        absolute += u'/';
    return absolute;
}

} // namespace quillon::platform
