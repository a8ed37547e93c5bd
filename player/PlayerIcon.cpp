#include "player/PlayerIcon.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPixmap>

namespace quillon {
namespace {

QPixmap drawDisc(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0.5, 0.5, size - 1.0, size - 1.0);
    QConicalGradient shine(disc.center(), 45);
    shine.setColorAt(0.0, QColor(190, 200, 215));
    shine.setColorAt(0.25, QColor(120, 205, 235));
    shine.setColorAt(0.5, QColor(225, 230, 240));
    shine.setColorAt(0.75, QColor(235, 150, 200));
    shine.setColorAt(1.0, QColor(190, 200, 215));
    painter.setPen(QPen(QColor(40, 45, 60), size / 24.0));
    painter.setBrush(shine);
    painter.drawEllipse(disc);
    painter.setBrush(QColor(40, 45, 60));
    painter.drawEllipse(disc.center(), size * 0.16, size * 0.16);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(disc.center(), size * 0.07, size * 0.07);
    return pixmap;
}

} // namespace

QIcon playerIcon() {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64, 128})
        icon.addPixmap(drawDisc(size));
    return icon;
}

} // namespace quillon
