/*
 * Asks the window manager to move the widget's top-level window; without a native handle, nothing
 * happens.
 */
#include "platform/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace quillon::platform {

void startWindowDrag(QWidget* window) {
    if (!window)
        return;
    QWidget* topLevel = window->window();
    if (QWindow* handle = topLevel->windowHandle())
        handle->startSystemMove();
}

} // namespace quillon::platform
