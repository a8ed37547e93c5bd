#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace quillon::platform {

// Resources are Qt resources laid out as <root>/<type>/<name>: the running program's own under
// ":/resources", compiled into it; a data-only library's at the root of its resource file. A
// resource given by number is named "#" followed by the number.
constexpr int RT_RCDATA = 10;

// The name of a resource given by number or by name.
QString resourceName(const QVariant& id);

// LoadResData: the bytes of the running program's own resource; raises RuntimeError
// ResourceNotFound when it has none under that number or name.
QByteArray LoadResData(const QVariant& id, int type);

} // namespace quillon::platform
