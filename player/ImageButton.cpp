#include "player/ImageButton.h"

#include <QImage>
#include <QMouseEvent>

namespace quillon {

ImageButton::ImageButton(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool ImageButton::loadPicture(const QString& path) {
    QImage image;
    if (!image.load(path, "BMP"))
        return false;
    setPixmap(QPixmap::fromImage(std::move(image)));
    return true;
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button());
    event->accept();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    event->accept();
}

} // namespace quillon
