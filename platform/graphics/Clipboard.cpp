/*
 * Puts an image on the application clipboard and reads the clipboard's data back to confirm it
 * holds an image; this needs a QGuiApplication.
 */
#include "platform/graphics/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace quillon::platform {

bool setClipboardBitmap(const QImage& bitmap) {
    if (bitmap.isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(bitmap);
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasImage();
}

} // namespace quillon::platform
