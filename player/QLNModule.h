#pragma once

#include <QString>

class QWidget;

namespace quillon {

// Procedures the player's windows share.
namespace QLNModule {
// Moves a borderless window with the mouse; call from a mouse-down handler.
void DragWindow(QWidget* window);
// The short form of a path, or the empty text when it cannot be had.
QString ShortPath(const QString& path);
// Starts the optimizer from the program folder; a missing optimizer is ignored.
void StartOptimizer();
} // namespace QLNModule

} // namespace quillon
