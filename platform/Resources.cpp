/*
 * Reads the running program's compiled-in resources, found at ":/resources/<type>/<name>" by a
 * name or by a number.
 */
#include "platform/Resources.h"

#include "platform/RuntimeError.h"

#include <QFile>

namespace quillon::platform {

QString resourceName(const QVariant& id) {
    const QString text = id.toString();
    bool numeric = false;
    // Any text that parses as a number is named with "#": 101 gives "#101", "logo" stays "logo".
    text.toDouble(&numeric);
    return numeric ? u'#' + text : text;
}

QByteArray LoadResData(const QVariant& id, int type) {
    QFile file(QStringLiteral(":/resources/%1/%2").arg(type).arg(resourceName(id)));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::ResourceNotFound,
                           QStringLiteral("Resource with identifier '%1' not found")
                               .arg(id.toString()),
                           programName());
    return file.readAll();
}

} // namespace quillon::platform
