#include "platform/graphics/WindowRegion.h"

#include <QWidget>

#include <algorithm>

namespace quillon::platform {
namespace {

QRect normalised(int left, int top, int right, int bottom) {
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

} // namespace

void SetWindowRgn(QWidget* window, const QRegion* region) {
    if (!window)
        return;
    if (!region)
        window->clearMask();
    else if (region->isEmpty())
        // Qt takes an empty mask for no mask; a window cut to nothing keeps only a pixel outside
        // itself, so it shows nothing and takes no clicks.
        window->setMask(QRegion(-1, -1, 1, 1));
    else
        window->setMask(*region);
    window->update();
}

QRegion CreateEllipticRgn(int left, int top, int right, int bottom) {
    const QRect box = normalised(left, top, right, bottom);
    return box.isEmpty() ? QRegion() : QRegion(box, QRegion::Ellipse);
}

QRegion CreateRectRgn(int left, int top, int right, int bottom) {
    const QRect box = normalised(left, top, right, bottom);
    return box.isEmpty() ? QRegion() : QRegion(box);
}

} // namespace quillon::platform
