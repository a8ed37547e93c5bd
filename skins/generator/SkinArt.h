#pragma once

#include "skin/SkinKeyColour.h"
#include "skin/SkinScript.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

// Drawing pieces the shipped skins share.
namespace quillon::skins::SkinArt {

QImage canvas(QSize size, const QColor& fill);
QSize mainWindowSize(const SkinScript& script);
QRect buttonRect(const SkinScript& script, SkinButton button);
QRect displayRect(const SkinScript& script);
QRect listRect(const SkinScript& script);

// A rounded frame around the playlist's list with a tab under it, centred, for the "Close"
// label that stands 5 pixels under the list.
QPainterPath listFrame(const QRect& list, qreal margin, qreal radius, qreal tabWidth);

// The button's symbol, filled, fitted into a square box.
QPainterPath icon(SkinButton button, const QRectF& box);

// One ring of pixels along the inside of an outline, shaded from its top to its bottom.
struct Rim {
    QColor top;
    QColor bottom;
};

// Paints everything outside the outline in the key colour and the outline's inner edge with
// the rims, outermost first. Decided pixel by pixel without anti-aliasing, so that the player's
// cut follows the drawn edge exactly.
void cutToOutline(QImage& image, const QPainterPath& outline, const QList<Rim>& rims);

// The default skin's face: dark blue-grey metal, lit from above, finely brushed across.
void paintBrushedMetal(QPainter& painter, const QRect& area);

// A flat panel sunk into that metal: a bevel dark above and light below, an optional dark edge
// inside it, and the fill.
void paintRecessedPanel(QPainter& painter, const QRectF& frame, const QColor& fill,
                        const std::optional<QColor>& edge = std::nullopt);

// Text as a path, so that it can be filled with gradients; centred on a point.
QPainterPath textPath(const QString& text, const QFont& font, QPointF centre);

// Saves a 24-bit Windows bitmap; false when it cannot be written.
bool saveBitmap(const QImage& image, const QString& path);

} // namespace quillon::skins::SkinArt
