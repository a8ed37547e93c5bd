/*
 * Names the running executable by its file name without the last extension.
 */
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillon::platform {

QString programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace quillon::platform
