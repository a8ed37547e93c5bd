#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace quillon {

// The player's icon for its windows and the tray: a shining disc, drawn rather than shipped so
// that it is sharp at every size the desktop asks for.
QIcon playerIcon();

// The disc drawn at exactly this size, for icon files that must hold every size themselves.
QPixmap playerIconPixmap(int size);

// The same disc as an SVG document, for the desktop's scalable icon.
QByteArray playerIconSvg();

} // namespace quillon
