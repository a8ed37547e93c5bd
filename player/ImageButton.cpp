/*
 * Wraps PressableLabel as a transport button. The constructor sets its object name and accessible
 * caption, loadPicture swaps in a decoded bitmap, and the mouse handlers turn raw presses and
 * releases into MouseDown, MouseUp and Click signals.
 */
#include "player/ImageButton.h"

#include "skin/SkinBitmap.h"

#include <QImage>
#include <QMouseEvent>

namespace quillon {

ImageButton::ImageButton(const QString& name, const QString& caption, QWidget* parent)
    : PressableLabel(parent) {
    setObjectName(name);
    setAccessibleName(caption);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool ImageButton::loadPicture(const QString& path) {
    std::optional<QImage> image = SkinBitmap::load(path);
    // The pixmap already shown is left as it was.
    if (!image)
        return false;
    setPixmap(QPixmap::fromImage(std::move(*image)));
    return true;
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button());
    event->accept();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button());
    // Click fires only for a left-button release inside the button, so sliding off before letting
    // go cancels it. MouseUp is sent either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    event->accept();
}

} // namespace quillon
