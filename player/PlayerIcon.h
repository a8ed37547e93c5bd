#pragma once

#include <QIcon>

namespace quillon {

// The player's icon for its windows and the tray: a shining disc, drawn rather than shipped so
// that it is sharp at every size the desktop asks for.
QIcon playerIcon();

} // namespace quillon
