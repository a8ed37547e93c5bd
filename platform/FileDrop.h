#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

namespace quillon::platform {

// The paths of the local files among the items of a drop (`text/uri-list`, as file managers
// send it), in drop order; web addresses and other remote items are left out.
QStringList droppedLocalFiles(const QList<QUrl>& urls);

} // namespace quillon::platform
