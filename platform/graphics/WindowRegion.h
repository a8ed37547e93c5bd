#pragma once

#include <QRegion>

class QWidget;

namespace quillon::platform {

// SetWindowRgn: the window is drawn and hit-tested only inside the region (in its own
// coordinates), or is rectangular again when `region` is null. The window is redrawn.
void SetWindowRgn(QWidget* window, const QRegion* region);

// CreateEllipticRgn: the ellipse inside the bounding box, right and bottom exclusive.
QRegion CreateEllipticRgn(int left, int top, int right, int bottom);

// CreateRectRgn: the rectangle, right and bottom exclusive; empty when it has no area.
QRegion CreateRectRgn(int left, int top, int right, int bottom);

} // namespace quillon::platform
