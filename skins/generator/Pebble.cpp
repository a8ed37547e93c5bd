/*
 * Draws the Pebble skin's bitmaps at the places a SkinScript gives. Each window starts as a
 * porcelain gradient over the whole canvas. An outline built from painter paths then goes to
 * SkinArt::cutToOutline, which paints everything outside it in the key colour and lays kRims along
 * its inside. Only after that cut does a new QPainter add the dish, insets, buttons or knob, so
 * anything drawn past the outline would land on the keyed area.
 */
#include "skins/generator/Pebble.h"

#include "skins/generator/SkinArt.h"

#include <QPainter>
#include <QRadialGradient>

namespace quillon::skins {
namespace {

const QColor kCoral(255, 112, 84);
const QColor kSlate(62, 72, 86);
// Outermost first: a taupe ring on the very edge, then a white one inside it.
const QList<SkinArt::Rim> kRims{{QColor(150, 140, 128), QColor(118, 108, 98)},
                                {QColor(255, 255, 255), QColor(214, 206, 194)}};

void paintPorcelain(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, image.height());
    shade.setColorAt(0, QColor(250, 248, 244));
    shade.setColorAt(1, QColor(222, 216, 206));
    painter.fillRect(image.rect(), shade);
}

// A dark inset with rounded ends around the rectangle the display or list fills.
void paintInset(QPainter& painter, const QPainterPath& shape, const QColor& fill) {
    // A white copy one pixel down, a darker copy one pixel up and the fill over both leave a dark
    // line on top and a white one below, so the shape looks sunk.
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape.translated(0, 1), QColor(255, 255, 255));
    painter.fillPath(shape.translated(0, -1), QColor(170, 160, 148));
    painter.fillPath(shape, fill);
}

void paintButton(QPainter& painter, SkinButton button, const QRect& rect, bool pressed) {
    const qreal d = std::min(rect.width(), rect.height());
    QRectF round(0, 0, d - 2, d - 2);
    round.moveCenter(QRectF(rect).center());
    const bool play = button == SkinButton::Play;
    painter.setPen(Qt::NoPen);
    if (!pressed) { // a soft shadow under the raised button
        painter.setBrush(QColor(120, 108, 96, 70));
        painter.drawEllipse(round.translated(0, 1.5));
    }
    QLinearGradient fill(round.topLeft(), round.bottomLeft());
    // Pressed darkens the top stop, so the shading runs the other way from a raised button.
    if (play) {
        fill.setColorAt(0, pressed ? kCoral.darker(135) : kCoral.lighter(112));
        fill.setColorAt(1, pressed ? kCoral.darker(110) : kCoral.darker(112));
    } else {
        fill.setColorAt(0, pressed ? QColor(214, 208, 198) : QColor(255, 255, 255));
        fill.setColorAt(1, pressed ? QColor(242, 238, 232) : QColor(232, 226, 217));
    }
    painter.setPen(QPen(QColor(160, 150, 138, pressed ? 200 : 120), 1));
    painter.setBrush(fill);
    painter.drawEllipse(round);
    if (pressed) { // the inner shadow of a pressed-in button
        painter.setPen(QPen(QColor(0, 0, 0, 45), 2));
        painter.setBrush(Qt::NoBrush);
        // Angles count sixteenths of a degree: the arc runs from 20 to 160 degrees, across the
        // top.
        painter.drawArc(round.adjusted(1.5, 1.5, -1.5, -1.5), 20 * 16, 140 * 16);
    }

    const qreal size = d * (play ? 0.38 : 0.4);
    QRectF box(0, 0, size, size);
    box.moveCenter(round.center() + QPointF(play ? d * 0.03 : 0, pressed ? 1 : 0));
    QColor ink = play ? QColor(255, 255, 255) : kSlate;
    // Play's symbol stays white on its coral face even when pressed; Power, and any other button
    // when pressed, turns coral.
    if (button == SkinButton::Power || (pressed && !play))
        ink = kCoral;
    painter.setPen(Qt::NoPen);
    painter.fillPath(SkinArt::icon(button, box), ink);
}

QPainterPath pill(const QRectF& inner, qreal padX, qreal padY) {
    const QRectF frame = inner.adjusted(-padX, -padY, padX, padY);
    QPainterPath path;
    path.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    return path;
}

} // namespace

QImage Pebble::mainWindow(const SkinScript& script, bool pressed) const {
    const QSize size = SkinArt::mainWindowSize(script);
    QImage image = SkinArt::canvas(size, Qt::white);
    paintPorcelain(image);
    // A capsule with the play button's disc bulging out of its left end.
    const QRect play = SkinArt::buttonRect(script, SkinButton::Play);
    // A play button 40 by 40 gives a bulge of 50: a circle reaching 30 pixels past the button's
    // edge, united with the capsule.
    const qreal bulge = std::min(play.width(), play.height()) / 2.0 + 30;
    QPainterPath capsule;
    // The capsule leaves 12 pixels above and below for the disc to bulge into; a radius of half
    // its height rounds its ends fully.
    const qreal h = size.height() - 24;
    capsule.addRoundedRect(QRectF(0, 12, size.width(), h), h / 2, h / 2);
    QPainterPath disc;
    disc.addEllipse(QRectF(play).center(), bulge, bulge);
    SkinArt::cutToOutline(image, capsule.united(disc), kRims);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stops start at 0.7, so the dish is flat to 70 percent of its radius and lightens toward its
    // rim; with bulge 50 the gradient reaches 44, flat to about 31, and the disc drawn is 42.
    QRadialGradient dish(QRectF(play).center(), bulge - 6);
    dish.setColorAt(0.7, QColor(226, 220, 210));
    dish.setColorAt(1, QColor(246, 243, 238));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dish);
    painter.drawEllipse(QRectF(play).center(), bulge - 8, bulge - 8);
    // The caption's three lines keep clear of the pill's round ends, with as much room above as
    // below.
    paintInset(painter, pill(SkinArt::displayRect(script), 18, 6), script.displayBackground());
    for (int b = 0; b < SkinButtonCount; ++b) {
        const auto button = static_cast<SkinButton>(b);
        paintButton(painter, button, SkinArt::buttonRect(script, button), pressed);
    }
    return image;
}

QImage Pebble::playlist(const SkinScript& script) const {
    const QSize size(script.playlistWidth(), script.playlistHeight());
    QImage image = SkinArt::canvas(size, Qt::white);
    paintPorcelain(image);
    const QRect list = SkinArt::listRect(script);
    // A rounded slab with a coral-marked knob on its top edge.
    QPainterPath slab;
    slab.addRoundedRect(QRectF(0, 14, size.width(), size.height() - 14), 36, 36);
    QPainterPath knob;
    // Radius 28 centred 28 down makes the knob touch row 0 and rise 14 pixels above the slab.
    const QPointF knobCentre(size.width() / 2.0, 28);
    knob.addEllipse(knobCentre, 28, 28);
    SkinArt::cutToOutline(image, slab.united(knob), kRims);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCoral);
    painter.drawEllipse(knobCentre, 9, 9);
    // The 9-pixel box is centred one pixel right of the knob's centre, at height 28.
    painter.fillPath(SkinArt::icon(SkinButton::Play, QRectF(knobCentre.x() - 3.5, 23.5, 9, 9)),
                     Qt::white);
    paintInset(painter, SkinArt::listFrame(list, 8, 14, 68), script.displayBackground());
    return image;
}

} // namespace quillon::skins
