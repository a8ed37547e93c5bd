/*
 * Draws the player's disc icon two ways from the same constants: as pixmaps through QPainter with
 * a conical gradient, and as SVG text built by hand. Rim, hub and hole are fractions of the icon's
 * side, so they scale with it. shineAt interpolates the same colour stops for svgShine's wedges,
 * and circlePath gives closed circles that even-odd filling turns into rings.
 */
#include "player/PlayerIcon.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numbers>

namespace quillon {
namespace {

// at is a fraction of a full turn, from 0 to 1.
struct ShineStop {
    double at;
    QColor color;
};

// The rainbow a disc throws back, once round from the top right.
const std::array<ShineStop, 5> kShine{{{0.0, QColor(190, 200, 215)},
                                       {0.25, QColor(120, 205, 235)},
                                       {0.5, QColor(225, 230, 240)},
                                       {0.75, QColor(235, 150, 200)},
                                       {1.0, QColor(190, 200, 215)}}};
const double kShineStartDegrees = 45;
const QColor kRim(40, 45, 60);
const double kRimWidth = 1.0 / 24;
const double kHubRadius = 0.16;
const double kHoleRadius = 0.07;

// Finds the first stop at or past `at` and blends each channel linearly from the stop before it,
// rounding. At 0.125, halfway between the first two stops, red is 190 + (120 − 190) × 0.5 = 155.
// Above 1 the last colour is returned.
QColor shineAt(double at) {
    for (std::size_t i = 1; i < kShine.size(); ++i) {
        if (at > kShine[i].at)
            continue;
        const ShineStop& a = kShine[i - 1];
        const ShineStop& b = kShine[i];
        const double t = (at - a.at) / (b.at - a.at);
        const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
        return QColor(mix(a.color.red(), b.color.red()), mix(a.color.green(), b.color.green()),
                      mix(a.color.blue(), b.color.blue()));
    }
    return kShine.back().color;
}

QPixmap drawDisc(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the rim stroke, centred on the ellipse's edge, is not cut off
    // at the border.
    const QRectF disc(0.5, 0.5, size - 1.0, size - 1.0);
    QConicalGradient shine(disc.center(), kShineStartDegrees);
    for (const ShineStop& stop : kShine)
        shine.setColorAt(stop.at, stop.color);
    painter.setPen(QPen(kRim, size * kRimWidth));
    painter.setBrush(shine);
    painter.drawEllipse(disc);
    // The hub is filled in the rim's colour.
    painter.setBrush(kRim);
    painter.drawEllipse(disc.center(), size * kHubRadius, size * kHubRadius);
    // Clearing makes the hole transparent through shine, rim and hub alike.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(disc.center(), size * kHoleRadius, size * kHoleRadius);
    return pixmap;
}

QByteArray number(double value) {
    // Two decimals in fixed notation, not localised.
    return QByteArray::number(value, 'f', 2);
}

// A circle as one closed path, so that circles can be combined into rings.
QByteArray circlePath(double centre, double radius) {
    // Two half-circle arcs, from the leftmost point to the rightmost and back, because an arc that
    // ends where it starts draws nothing. Example: centre 128 and radius 10 begin "M118.00 128.00
    // a10.00 10.00 0 1 0 20.00 0".
    const QByteArray r = number(radius) + ' ' + number(radius);
    return "M" + number(centre - radius) + ' ' + number(centre) + " a" + r + " 0 1 0 " +
           number(2 * radius) + " 0 a" + r + " 0 1 0 " + number(-2 * radius) + " 0 Z";
}

// SVG has no conical gradient: the shine is laid as thin wedges, each a shade of it, overlapping
// a little so that no seam shows between them.
QByteArray svgShine(double centre, double radius) {
    // 120 wedges of 3° each, each spanning 1.3 steps (3.9°), so neighbours overlap by 0.9°.
    constexpr int kWedges = 120;
    QByteArray wedges;
    for (int i = 0; i < kWedges; ++i) {
        const double from = (kShineStartDegrees + 360.0 * i / kWedges) * std::numbers::pi / 180;
        const double to =
            (kShineStartDegrees + 360.0 * (i + 1.3) / kWedges) * std::numbers::pi / 180;
        // Qt turns its conical gradient counter-clockwise on the screen, where y grows downwards.
        wedges += "<path fill=\"" + shineAt((i + 0.5) / kWedges).name().toLatin1() + "\" d=\"M" +
                  number(centre) + ' ' + number(centre) + " L" +
                  number(centre + radius * std::cos(from)) + ' ' +
                  number(centre - radius * std::sin(from)) + " A" + number(radius) + ' ' +
                  number(radius) + " 0 0 0 " + number(centre + radius * std::cos(to)) + ' ' +
                  number(centre - radius * std::sin(to)) + " Z\"/>\n";
    }
    return wedges;
}

} // namespace

QIcon playerIcon() {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64, 128})
        icon.addPixmap(drawDisc(size));
    return icon;
}

QPixmap playerIconPixmap(int size) {
    return drawDisc(size);
}

QByteArray playerIconSvg() {
    constexpr double kSize = 256;
    const double centre = kSize / 2;
    // (256 − 1) / 2 = 127.5, the same half-pixel inset as the pixmap.
    const double radius = (kSize - 1) / 2;
    const QByteArray rim = kRim.name().toLatin1();
    const QByteArray rimWidth = number(kSize * kRimWidth);
    const QByteArray hub = circlePath(centre, kSize * kHubRadius);
    // The clip is the disc minus the hole, by even-odd. It keeps the shine inside; the shine is
    // laid one unit wider so its edge hides under the rim. The rim and the hub's outline are then
    // stroked over it, and the hub is filled even-odd with the hole so that the hole stays empty.
    const QByteArray hole = circlePath(centre, kSize * kHoleRadius);
    // The hole is cut out of everything, as the bitmap's is cleared.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
           "<clipPath id=\"disc\"><path clip-rule=\"evenodd\" d=\"" +
           circlePath(centre, radius) + ' ' + hole +
           "\"/></clipPath>\n<g clip-path=\"url(#disc)\">\n" + svgShine(centre, radius + 1) +
           "</g>\n<path fill=\"none\" stroke=\"" + rim + "\" stroke-width=\"" + rimWidth +
           "\" d=\"" + circlePath(centre, radius) + "\"/>\n<path fill=\"" + rim +
           "\" fill-rule=\"evenodd\" d=\"" + hub + ' ' + hole +
           "\"/>\n<path fill=\"none\" stroke=\"" + rim + "\" stroke-width=\"" + rimWidth +
           "\" d=\"" + hub + "\"/>\n</svg>\n";
}

} // namespace quillon
