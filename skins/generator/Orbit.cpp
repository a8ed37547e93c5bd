/*
 * Draws the Orbit skin's bitmaps at the places a SkinScript gives. Both windows start from disc,
 * which fills the canvas with the corner colour and paints a chrome ring and a dark face inside
 * the ellipse that touches the canvas edges. mainWindow then lays a pill over the display
 * rectangle and a round button on every button rectangle, and playlist adds a title and a framed
 * list. Later steps paint over earlier ones, so their order sets what shows on top.
 */
#include "skins/generator/Orbit.h"

#include "skins/generator/SkinArt.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>

namespace quillon::skins {
namespace {

const QColor kCorner(11, 14, 20);
const QColor kAmber(255, 190, 110);
const QColor kIcon(226, 232, 242);

// The disc: chrome ring, midnight face with faint grooves, an amber inner line.
QImage disc(QSize size, const QString& title, qreal titleY) {
    QImage image = SkinArt::canvas(size, kCorner);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0, 0, size.width(), size.height());
    const QPointF centre = outer.center();
    QConicalGradient chrome(centre, 60);
    chrome.setColorAt(0, QColor(230, 234, 240));
    chrome.setColorAt(0.25, QColor(110, 118, 132));
    chrome.setColorAt(0.5, QColor(210, 216, 226));
    chrome.setColorAt(0.75, QColor(92, 100, 114));
    chrome.setColorAt(1, QColor(230, 234, 240));
    painter.setPen(Qt::NoPen);
    painter.setBrush(chrome);
    painter.drawEllipse(outer.adjusted(0.5, 0.5, -0.5, -0.5));

    const QRectF face = outer.adjusted(8, 8, -8, -8);
    // The focal point lies a quarter of the face's height above the centre, so the face is
    // lightest high up and darkens outward.
    QRadialGradient depth(centre, face.width() / 2, centre - QPointF(0, face.height() / 4));
    depth.setColorAt(0, QColor(40, 52, 86));
    depth.setColorAt(1, QColor(12, 16, 30));
    painter.setBrush(depth);
    painter.drawEllipse(face);
    painter.setBrush(Qt::NoBrush);
    // Faint grooves every 6 pixels from 10 in, stopping 4 short of the centre; a face 200 wide
    // gets insets 10, 16, up to 94, which makes fifteen rings.
    for (qreal inset = 10; inset < face.width() / 2 - 4; inset += 6) {
        painter.setPen(QPen(QColor(255, 255, 255, 9), 1));
        painter.drawEllipse(face.adjusted(inset, inset, -inset, -inset));
    }
    painter.setPen(QPen(QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 150), 1.2));
    painter.drawEllipse(face.adjusted(3, 3, -3, -3));
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.drawEllipse(face);

    if (!title.isEmpty()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(8);
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
        painter.setPen(Qt::NoPen);
        // mainWindow passes an empty title, so only the playlist's disc carries one.
        painter.fillPath(SkinArt::textPath(title, font, QPointF(centre.x() + 1, titleY)),
                         QColor(150, 164, 196));
    }
    return image;
}

void paintPill(QPainter& painter, const QRectF& inner, const QColor& fill) {
    // Room enough that the text's corners stay clear of the round ends.
    const QRectF frame = inner.adjusted(-14, -5, 14, 5);
    // Half the frame's height makes each end a semicircle: a display 100 by 30 gives a 128 by 40
    // frame of radius 20, and the fill, 1.5 in, gets radius 18.5 so both outlines stay concentric.
    const qreal radius = frame.height() / 2;
    QLinearGradient bevel(frame.topLeft(), frame.bottomLeft());
    bevel.setColorAt(0, QColor(0, 0, 0, 200));
    bevel.setColorAt(1, QColor(150, 160, 190, 120));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bevel);
    painter.drawRoundedRect(frame, radius, radius);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
}

void paintButton(QPainter& painter, SkinButton button, const QRect& rect, bool pressed) {
    // The button is round in any rectangle: its disc takes the shorter side less one pixel,
    // centred.
    const qreal d = std::min(rect.width(), rect.height());
    QRectF round(0, 0, d - 1, d - 1);
    round.moveCenter(QRectF(rect).center());
    QConicalGradient ring(round.center(), 45);
    ring.setColorAt(0, QColor(235, 238, 244));
    ring.setColorAt(0.5, QColor(96, 104, 120));
    ring.setColorAt(1, QColor(235, 238, 244));
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
    painter.setBrush(ring);
    painter.drawEllipse(round);
    const QRectF cap = round.adjusted(2.5, 2.5, -2.5, -2.5);
    QLinearGradient fill(cap.topLeft(), cap.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(16, 20, 34) : QColor(70, 82, 112));
    fill.setColorAt(1, pressed ? QColor(44, 52, 76) : QColor(22, 28, 46));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(cap);

    // Play's triangle gets a slightly smaller box and a 1.5-pixel nudge right; pressed symbols
    // also shift half a pixel right and one down.
    const qreal size = d * (button == SkinButton::Play ? 0.4 : 0.42);
    QRectF box(0, 0, size, size);
    box.moveCenter(round.center() + QPointF(button == SkinButton::Play ? 1.5 : 0, 0) +
                   (pressed ? QPointF(0.5, 1) : QPointF(0, 0)));
    const QPainterPath symbol = SkinArt::icon(button, box);
    // Held down, the symbol turns amber over a 3-pixel translucent stroke as a glow; released, a
    // dark copy one pixel lower shadows it, and only Power stays amber.
    if (pressed) {
        painter.setPen(QPen(QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 70), 3,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(symbol);
        painter.setPen(Qt::NoPen);
        painter.fillPath(symbol, kAmber);
    } else {
        painter.fillPath(symbol.translated(0, 1), QColor(0, 0, 0, 150));
        painter.fillPath(symbol, button == SkinButton::Power ? kAmber : kIcon);
    }
}

} // namespace

QImage Orbit::mainWindow(const SkinScript& script, bool pressed) const {
    QImage image = disc(SkinArt::mainWindowSize(script), {}, 0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPill(painter, SkinArt::displayRect(script), script.displayBackground());
    // Indexes 0 to SkinButtonCount - 1 are cast to SkinButton, and every button gets the same
    // pressed state.
    for (int b = 0; b < SkinButtonCount; ++b) {
        const auto button = static_cast<SkinButton>(b);
        paintButton(painter, button, SkinArt::buttonRect(script, button), pressed);
    }
    return image;
}

QImage Orbit::playlist(const SkinScript& script) const {
    const QRect list = SkinArt::listRect(script);
    // The title is centred 20 pixels above the list's top edge.
    QImage image = disc(QSize(script.playlistWidth(), script.playlistHeight()),
                        QStringLiteral("PLAYLIST"), list.top() - 20);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 110), 1));
    painter.setBrush(script.displayBackground());
    painter.drawPath(SkinArt::listFrame(list, 6, 10, 64));
    return image;
}

} // namespace quillon::skins
