#pragma once

class QWidget;

namespace quillon::platform {

// Lets the window manager move a borderless window with the mouse, as a drag on a title bar
// would. Call it from a mouse-press handler.
void startWindowDrag(QWidget* window);

} // namespace quillon::platform
