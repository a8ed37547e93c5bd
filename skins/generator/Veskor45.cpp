/*
 * Draws the Veskor45 skin's bitmaps at the places a SkinScript gives. paintBody covers the canvas
 * with brushed metal, writes the title in a tab on the top edge and ends its painter. It then cuts
 * the image to the body-and-tab outline with two rims. Each caller opens a fresh painter
 * afterwards for the recessed panel and, on the main window, the buttons.
 */
#include "skins/generator/Veskor45.h"

#include "skins/generator/SkinArt.h"

#include <QLinearGradient>
#include <QPainter>

namespace quillon::skins {
namespace {

const QColor kRim(10, 12, 16);
const QColor kPanelEdge(6, 9, 13);
const QColor kLabel(150, 168, 190);
const QColor kIcon(232, 238, 245);
const QColor kMint(116, 224, 180);
const QColor kRed(255, 107, 107);
const QColor kCyan(110, 220, 255);

// The body with a tab on its top edge that carries the title.
QPainterPath outline(QSize size, const QRect& tab) {
    QPainterPath body;
    // The body starts half the tab's height down, so the tab sticks up above it; a 22-pixel tab
    // puts the body's top at row 11.
    body.addRoundedRect(QRectF(0, tab.height() / 2, size.width(), size.height() - tab.height() / 2),
                        16, 16);
    QPainterPath tabPath;
    tabPath.addRoundedRect(QRectF(tab), 8, 8);
    return body.united(tabPath);
}

void paintBody(QImage& image, const QRect& tab, const QString& title) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    SkinArt::paintBrushedMetal(painter, image.rect());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    // Centred 6.5 pixels down, in the part of the tab above the body, one pixel right of the tab's
    // centre: x 68 for the main window's tab.
    painter.fillPath(SkinArt::textPath(title, font, QPointF(tab.center().x() + 1, 6.5)), kLabel);
    // Ended here because cutToOutline writes the image's pixels directly.
    painter.end();
    SkinArt::cutToOutline(image, outline(image.size(), tab),
                          {{kRim, kRim}, {QColor(128, 140, 158), QColor(44, 49, 58)}});
}

// A recessed flat panel around the rectangle the display (or the list) fills.
void paintPanel(QPainter& painter, const QRect& inner, const QColor& fill) {
    SkinArt::paintRecessedPanel(painter, QRectF(inner).adjusted(-7, -5, 7, 5), fill, kPanelEdge);
}

QColor accentOf(SkinButton button) {
    switch (button) {
    case SkinButton::Play:
        return kMint;
    case SkinButton::Power:
        return kRed;
    default:
        return kIcon;
    }
}

void paintButton(QPainter& painter, SkinButton button, const QRect& rect, bool pressed) {
    // Half a pixel in, the 1-pixel pen falls on whole pixels inside the rectangle.
    const QRectF face = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(30, 34, 42) : QColor(98, 108, 124));
    fill.setColorAt(1, pressed ? QColor(50, 56, 68) : QColor(56, 63, 75));
    painter.setPen(QPen(QColor(12, 14, 18), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(face, 6, 6);
    // A line just under the top, 5 pixels in from each side to clear the 6-pixel corners: a
    // highlight when raised, a shadow when pressed.
    painter.setPen(QPen(pressed ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 70), 1));
    painter.drawLine(QPointF(face.left() + 5, face.top() + 1.5),
                     QPointF(face.right() - 5, face.top() + 1.5));

    const qreal size = std::min(rect.width(), rect.height()) * 0.44;
    QRectF box(0, 0, size, size);
    box.moveCenter(QRectF(rect).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0)));
    const QPainterPath symbol = SkinArt::icon(button, box);
    painter.setPen(Qt::NoPen);
    if (pressed) {
        // Lit from behind while held down.
        const QColor glow =
            button == SkinButton::Play || button == SkinButton::Power ? accentOf(button) : kCyan;
        // Strokes 6, 4 and 2 pixels wide at alpha 40 stack, so the glow is strongest near the
        // symbol's edge.
        for (int spread = 3; spread >= 1; --spread) {
            painter.setPen(QPen(QColor(glow.red(), glow.green(), glow.blue(), 40), spread * 2,
                                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(symbol);
        }
        painter.setPen(Qt::NoPen);
        painter.fillPath(symbol, glow.lighter(115));
    } else {
        painter.fillPath(symbol.translated(0, 1), QColor(0, 0, 0, 130));
        painter.fillPath(symbol, accentOf(button));
    }
}

} // namespace

QImage Veskor45::mainWindow(const SkinScript& script, bool pressed) const {
    QImage image = SkinArt::canvas(SkinArt::mainWindowSize(script), QColor(46, 52, 63));
    paintBody(image, QRect(20, 0, 96, 22), QStringLiteral("QUILLON"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPanel(painter, SkinArt::displayRect(script), script.displayBackground());
    for (int b = 0; b < SkinButtonCount; ++b) {
        const auto button = static_cast<SkinButton>(b);
        paintButton(painter, button, SkinArt::buttonRect(script, button), pressed);
    }
    return image;
}

QImage Veskor45::playlist(const SkinScript& script) const {
    QImage image =
        SkinArt::canvas(QSize(script.playlistWidth(), script.playlistHeight()), QColor(46, 52, 63));
    paintBody(image, QRect(20, 0, 100, 22), QStringLiteral("PLAYLIST"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The panel holds the list and, 5 pixels under it, the "Close" label in the list's colours.
    const QRect list = SkinArt::listRect(script);
    // The panel reaches 21 pixels under the list: the 5-pixel gap and 16 for the label.
    paintPanel(painter, list.adjusted(0, 0, 0, 5 + 16), script.displayBackground());
    // A faint rule 3 pixels under the list's last row, 12 in from each side, parts the list from
    // the label.
    painter.fillRect(QRect(list.left() + 12, list.bottom() + 3, list.width() - 24, 1),
                     QColor(255, 255, 255, 28));
    return image;
}

} // namespace quillon::skins
