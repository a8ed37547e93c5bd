#include "platform/VirtualKey.h"

#include <QKeyEvent>

namespace quillon::platform {

int virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    // Qt numbers letters, digits and Space by their ASCII codes, as the virtual keys are.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
        key == Qt::Key_Space)
        return key;
    switch (key) {
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

} // namespace quillon::platform
