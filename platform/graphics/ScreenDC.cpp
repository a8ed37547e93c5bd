/*
 * Hands out a screen context only inside a graphical application with a primary screen; otherwise
 * returns null.
 */
#include "platform/graphics/ScreenDC.h"

#include <QGuiApplication>

namespace quillon::platform {

std::unique_ptr<ScreenDC> ScreenDC::get() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        !QGuiApplication::primaryScreen())
        return nullptr;
    return std::unique_ptr<ScreenDC>(new ScreenDC());
}

} // namespace quillon::platform
