/*
 * Drawing helpers shared by the skin designs. The rectangle helpers turn a SkinScript's optional
 * float placements into integer pixels, and icon and listFrame build paths. The paint helpers draw
 * metal, panels and text with a caller's QPainter. cutToOutline rewrites an image's pixels
 * directly, keying what lies outside an outline and laying rims inside it, and saveBitmap writes
 * the result.
 */
#include "skins/generator/SkinArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace quillon::skins::SkinArt {
namespace {

QRect rectOf(std::optional<float> left, std::optional<float> top, std::optional<float> width,
             std::optional<float> height) {
    // A missing value becomes 0 and the rest round to the nearest pixel: a left of 10.6 gives 11.
    return QRect(qRound(left.value_or(0)), qRound(top.value_or(0)), qRound(width.value_or(0)),
                 qRound(height.value_or(0)));
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c) {
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// A triangle pointing right (or left) with its base on x0 and its tip on x1.
QPainterPath arrow(qreal x0, qreal x1, qreal top, qreal bottom) {
    return triangle({x0, top}, {x1, (top + bottom) / 2}, {x0, bottom});
}

QPainterPath powerSymbol(const QRectF& box) {
    const qreal s = box.width();
    const QRectF ring = box.adjusted(s * 0.12, s * 0.16, -s * 0.12, -s * 0.08);
    QPainterPath strokes;
    // The arc sweeps 300 degrees clockwise from 60 to 120, leaving a 60-degree gap at the top for
    // the bar, which runs from near the top edge to the middle.
    strokes.arcMoveTo(ring, 60);
    strokes.arcTo(ring, 60, -300);
    strokes.moveTo(box.center().x(), box.top() + s * 0.02);
    strokes.lineTo(box.center().x(), box.top() + s * 0.5);
    // Stroking turns both open lines into one filled outline with round ends, 15 percent of the
    // box wide; simplified merges the parts where arc and bar overlap.
    QPainterPathStroker stroker;
    stroker.setWidth(s * 0.15);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(strokes).simplified();
}

} // namespace

QImage canvas(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QSize mainWindowSize(const SkinScript& script) {
    return QSize(qRound(script.clientWidth().value_or(0)),
                 qRound(script.clientHeight().value_or(0)));
}

QRect buttonRect(const SkinScript& script, SkinButton button) {
    const SkinButtonPlacement p = script.button(button);
    return rectOf(p.left, p.top, p.width, p.height);
}

QRect displayRect(const SkinScript& script) {
    return rectOf(script.displayLeft(), script.displayTop(), script.displayWidth(),
                  script.displayHeight());
}

QRect listRect(const SkinScript& script) {
    return rectOf(script.listLeft(), script.listTop(), script.listWidth(), script.listHeight());
}

QPainterPath listFrame(const QRect& list, qreal margin, qreal radius, qreal tabWidth) {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(list).adjusted(-margin, -margin, margin, margin), radius, radius);
    // QRect::bottom is the list's last row, so the tab starts there and reaches 25 pixels down
    // over the 5-pixel gap and the label; a list at (10, 40) sized 200 by 300 with tab 64 gives x
    // 78 to 142, rows 339 to 364.
    QRectF tab(0, list.bottom(), tabWidth, 5 + 20);
    tab.moveLeft(list.left() + list.width() / 2.0 - tab.width() / 2);
    QPainterPath tabPath;
    tabPath.addRoundedRect(tab, 10, 10);
    return frame.united(tabPath);
}

QPainterPath icon(SkinButton button, const QRectF& box) {
    const qreal s = box.width();
    const qreal l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const qreal bar = s * 0.16;
    QPainterPath path;
    switch (button) {
    case SkinButton::Play:
        path = arrow(l + s * 0.18, r - s * 0.08, t + s * 0.05, b - s * 0.05);
        break;
    case SkinButton::Prev:
        path.addRect(QRectF(l + s * 0.04, t + s * 0.15, bar * 0.8, s * 0.7));
        path.addPath(arrow(l + s * 0.56, l + s * 0.17, t + s * 0.15, b - s * 0.15));
        path.addPath(arrow(r - s * 0.02, l + s * 0.56, t + s * 0.15, b - s * 0.15));
        break;
    case SkinButton::Next:
        path.addPath(arrow(l + s * 0.02, l + s * 0.44, t + s * 0.15, b - s * 0.15));
        path.addPath(arrow(l + s * 0.44, r - s * 0.17, t + s * 0.15, b - s * 0.15));
        path.addRect(QRectF(r - s * 0.04 - bar * 0.8, t + s * 0.15, bar * 0.8, s * 0.7));
        break;
    case SkinButton::Pause:
        path.addRoundedRect(QRectF(l + s * 0.2, t + s * 0.1, s * 0.2, s * 0.8), s * 0.04, s * 0.04);
        path.addRoundedRect(QRectF(r - s * 0.4, t + s * 0.1, s * 0.2, s * 0.8), s * 0.04, s * 0.04);
        break;
    case SkinButton::Stop:
        path.addRoundedRect(box.adjusted(s * 0.14, s * 0.14, -s * 0.14, -s * 0.14), s * 0.08,
                            s * 0.08);
        break;
    case SkinButton::Eject:
        path = triangle({l + s * 0.08, t + s * 0.58}, {box.center().x(), t + s * 0.08},
                        {r - s * 0.08, t + s * 0.58});
        path.addRect(QRectF(l + s * 0.08, t + s * 0.72, s * 0.84, s * 0.18));
        break;
    case SkinButton::Power:
        path = powerSymbol(box);
        break;
    }
    // Winding fill keeps overlapping subpaths filled where they cross instead of leaving holes.
    path.setFillRule(Qt::WindingFill);
    return path;
}

void cutToOutline(QImage& image, const QPainterPath& outline, const QList<Rim>& rims) {
    // depth: 0 outside, then 1, 2, ... pixels in from the edge, up to one past the last rim.
    QImage depth(image.size(), QImage::Format_Grayscale8);
    // Without anti-aliasing every pixel is 0 or 255, so the cut has no partial pixels.
    depth.fill(0);
    {
        QPainter painter(&depth);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(outline, QColor(255, 255, 255));
    }
    const auto at = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= depth.width() || y >= depth.height())
            return 0;
        return depth.constScanLine(y)[x];
    };
    // Each pass peels one layer: a pixel still at 255 with a 4-neighbour below the pass number
    // gets that number. Reading from depth while writing to a copy keeps a mark from spreading
    // within one pass. Pixels off the image count as 0, so the image border joins ring 1. A pixel
    // three steps in becomes 3 on the third pass.
    for (int ring = 1; ring <= rims.size(); ++ring) {
        QImage next = depth;
        for (int y = 0; y < depth.height(); ++y)
            for (int x = 0; x < depth.width(); ++x)
                if (at(x, y) == 255 &&
                    std::min({at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}) < ring)
                    next.scanLine(y)[x] = ring;
        depth = next;
    }
    const QRgb key = skinKeyColour().rgb();
    // Rims shade over the image's rows, not the outline's: row 0 gets the top colour and the last
    // row the bottom; the floor of 1 avoids a division by zero for a one-row image.
    const qreal height = std::max(1, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = at(x, y);
            if (d == 0) {
                line[x] = key;
            } else if (d <= rims.size()) {
                const Rim& rim = rims[d - 1];
                const qreal f = y / height;
                line[x] = qRgb(qRound(rim.top.red() * (1 - f) + rim.bottom.red() * f),
                               qRound(rim.top.green() * (1 - f) + rim.bottom.green() * f),
                               qRound(rim.top.blue() * (1 - f) + rim.bottom.blue() * f));
            }
        }
    }
}

void paintRecessedPanel(QPainter& painter, const QRectF& frame, const QColor& fill,
                        const std::optional<QColor>& edge) {
    // Radii shrink with each inset, 8, 7, 6, so the outlines stay concentric and the bevel shows
    // as a 1-pixel ring with an edge, 2 pixels without.
    QLinearGradient bevel(frame.topLeft(), frame.bottomLeft());
    bevel.setColorAt(0, QColor(8, 10, 14));
    bevel.setColorAt(1, QColor(96, 106, 122));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bevel);
    painter.drawRoundedRect(frame, 8, 8);
    if (edge) {
        painter.setBrush(*edge);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 7, 7);
    }
    painter.setBrush(fill);
    painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 6, 6);
}

void paintBrushedMetal(QPainter& painter, const QRect& area) {
    // Ends at bottom + 1 since QRect::bottom is the last row inside.
    QLinearGradient shade(0, area.top(), 0, area.bottom() + 1);
    shade.setColorAt(0, QColor(74, 83, 99));
    shade.setColorAt(0.45, QColor(46, 52, 63));
    shade.setColorAt(1, QColor(27, 31, 38));
    painter.fillRect(area, shade);
    for (int y = area.top(); y <= area.bottom(); y += 2)
        painter.fillRect(QRect(area.left(), y, area.width(), 1), QColor(255, 255, 255, 6));
}

QPainterPath textPath(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // Centring by the path's bounds, not its baseline, puts the glyphs' ink on the point.
    return path.translated(centre - bounds.center());
}

bool saveBitmap(const QImage& image, const QString& path) {
    // Converting to RGB888 first gives a 24-bit BMP.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

} // namespace quillon::skins::SkinArt
