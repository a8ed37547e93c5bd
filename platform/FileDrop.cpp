/*
 * Keeps the local paths among dropped URLs, in drop order, and leaves every remote item out.
 */
#include "platform/FileDrop.h"

namespace quillon::platform {

QStringList droppedLocalFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace quillon::platform
