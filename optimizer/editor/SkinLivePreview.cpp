/*
 * Renders a skin's main window into an image from the skin folder and from a script parsed out of
 * the editor's text, then lists what SkinCheck finds. showSkin drives the work. It parses the
 * text, draw paints the picture as background, window shape, buttons and display, and then the
 * checker's errors and warnings fill the list. The picture is kept in m_picture for picture() and
 * for the label.
 */
#include "optimizer/editor/SkinLivePreview.h"

#include "optimizer/editor/SkinShape.h"
#include "platform/graphics/WindowRegion.h"
#include "skin/SkinCheck.h"
#include "skin/SkinFiles.h"
#include "skin/SkinScript.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

#include <cmath>

namespace quillon {
namespace {

// Used when the script gives no size and there is no background bitmap.
constexpr int kFallbackWidth = 200;
constexpr int kFallbackHeight = 100;
// What the player's display shows while a disc plays, to judge the font by.
const QString kSampleText = QStringLiteral("Track 1 Time 0:00");

// Rounds a script value to whole pixels; lround rounds halves away from zero, so 12.5 becomes 13.
// A missing value gives `fallback`.
int pixels(std::optional<float> value, int fallback) {
    return value ? int(std::lround(*value)) : fallback;
}

// If the script asks for a shaped window and the background loaded, the key colour cut is used;
// otherwise a round window is an ellipse filling `size`; otherwise the window is the whole
// rectangle.
QRegion windowShape(const SkinScript& script, const QImage& background, QSize size) {
    // The player cuts by the key colour after it makes the window round, so the cut wins.
    if (script.shaped() && !background.isNull())
        return SkinShape::cutByKeyColour(background);
    if (script.roundWindow())
        return platform::CreateEllipticRgn(0, 0, size.width(), size.height());
    return QRegion(QRect(QPoint(0, 0), size));
}

void drawButtons(QPainter& painter, const QString& folder, const SkinScript& script) {
    for (int b = 0; b < SkinButtonCount; ++b) {
        const auto button = static_cast<SkinButton>(b);
        const SkinButtonPlacement place = script.button(button);
        // A button is drawn only when the script places both its left and its top.
        if (!place.left || !place.top)
            continue;
        const QImage image(folder + u'/' + SkinFiles::buttonBitmap(button, false));
        // A missing width or height falls back on the bitmap's own width or height.
        const QRect box(pixels(place.left, 0), pixels(place.top, 0),
                        pixels(place.width, image.width()), pixels(place.height, image.height()));
        if (image.isNull())
            painter.fillRect(box, Qt::darkGray);
        else
            painter.drawImage(box.topLeft(), image, QRect(QPoint(0, 0), box.size()));
    }
}

void drawDisplay(QPainter& painter, const SkinScript& script) {
    if (!script.showDisplay())
        return;
    const QRect box(pixels(script.displayLeft(), 0), pixels(script.displayTop(), 0),
                    pixels(script.displayWidth(), 0), pixels(script.displayHeight(), 0));
    if (!script.transparentDisplay())
        painter.fillRect(box, script.displayBackground());
    QFont font(script.fontName());
    // A missing size, or one that is not above zero, leaves the font at its default size.
    if (const std::optional<float> size = script.fontSize(); size && *size > 0)
        font.setPointSizeF(*size);
    font.setBold(script.fontBold());
    font.setItalic(script.fontItalic());
    // save and restore undo the clip to the display box, so the border below is clipped only by
    // the window shape.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(script.displayTextColour());
    // Two pixels of room keep the sample text off the box's left edge.
    painter.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, kSampleText);
    painter.restore();
    if (script.displayBorder()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel puts the outline's right and bottom edges inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

} // namespace

SkinLivePreview::SkinLivePreview(QWidget* editor)
    : QWidget(editor, Qt::Tool), m_pictureLabel(new QLabel(this)),
      m_findings(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Skin Preview"));
    setAccessibleName(QStringLiteral("Skin Preview"));
    m_pictureLabel->setAccessibleName(QStringLiteral("The main window as the player draws it"));
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_findings->setAccessibleName(QStringLiteral("What the skin checker says"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pictureLabel, 1);
    layout->addWidget(new QLabel(QStringLiteral("Skin checker:"), this));
    layout->addWidget(m_findings);
    m_findings->setMaximumHeight(120);
    m_findings->setMinimumWidth(360);
    m_findings->setWordWrap(true);
    m_findings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SkinLivePreview::showSkin(const QString& skinFolder, const QString& scriptText) {
    // CR LF is appended because a saved script ends with one, and toLatin1 matches the script's
    // one byte for each character.
    const SkinScript script = SkinScript::fromText(scriptText.toLatin1() + "\r\n");
    m_picture = draw(skinFolder, script);
    m_pictureLabel->setPixmap(QPixmap::fromImage(m_picture));
    m_pictureLabel->setMinimumSize(m_picture.size());

    m_findings->clear();
    // With no folder there are no skin files to check, so the list stays empty.
    if (skinFolder.isEmpty()) {
        adjustSize();
        return;
    }
    SkinCheck check(skinFolder, scriptText.toLatin1() + "\r\n");
    QString report;
    QTextStream out(&report);
    // Only the checker's error and warning lists are shown; the report text it writes is not.
    check.run(out);
    for (const QString& text : check.errors())
        m_findings->addItem(QStringLiteral("error: ") + text);
    for (const QString& text : check.warnings())
        m_findings->addItem(QStringLiteral("warning: ") + text);
    if (m_findings->count() == 0)
        m_findings->addItem(QStringLiteral("The skin is fine."));
    adjustSize();
}

QStringList SkinLivePreview::findings() const {
    QStringList lines;
    for (int i = 0; i < m_findings->count(); ++i)
        lines << m_findings->item(i)->text();
    return lines;
}

void SkinLivePreview::placeBeside(const QWidget* editor) {
    // Puts the preview 8 pixels to the right of the editor's frame, with their tops aligned.
    move(editor->frameGeometry().topRight() + QPoint(8, 0));
}

QImage SkinLivePreview::draw(const QString& skinFolder, const SkinScript& script) {
    const QImage background =
        skinFolder.isEmpty() ? QImage() : QImage(skinFolder + u'/' + SkinFiles::BackgroundName);
    // The script's client size wins; without it the background's size is used, and without a
    // background the fallback size.
    const QSize size(
        pixels(script.clientWidth(), background.isNull() ? kFallbackWidth : background.width()),
        pixels(script.clientHeight(), background.isNull() ? kFallbackHeight : background.height()));
    // expandedTo keeps the image at least 1×1 when the size is zero. The desktop fill comes before
    // the clip, so pixels outside the window shape keep the desktop colour.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(desktopColour());
    QPainter painter(&picture);
    painter.setClipRegion(windowShape(script, background, size));
    // Light grey shows wherever the window has no background bitmap over it.
    painter.fillRect(picture.rect(), Qt::lightGray);
    if (!background.isNull())
        painter.drawImage(0, 0, background);
    drawButtons(painter, skinFolder, script);
    drawDisplay(painter, script);
    return picture;
}

} // namespace quillon
