/*
 * Provides the frameless, picture-backed window the player's windows build on, with twip
 * conversions for the positions the settings store. loadPicture fills the picture that paintEvent
 * draws over the palette's window colour. Each window's first paint emits firstPainted, which
 * afterFirstFrame waits for, with a timer as the fallback for windows that are never painted.
 */
#include "player/SkinnedWindow.h"

#include "platform/StartupTrace.h"
#include "platform/graphics/WindowRegion.h"
#include "skin/SkinBitmap.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <memory>
#include <utility>

namespace quillon {

namespace {

// Long after a first frame would have come had the window been shown.
constexpr int kUnpaintedDelayMs = 500;

} // namespace

SkinnedWindow::SkinnedWindow(QWidget* parent) : QWidget(parent) {
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int SkinnedWindow::toPixels(float twips) {
    // Rounds to the nearest pixel: 1500 twips give 100, and 22 twips give 1 (22 / 15 is about
    // 1.47).
    return int(std::lround(twips / kTwipsPerPixel));
}

void SkinnedWindow::setColours(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

void SkinnedWindow::setLeft(float twips) {
    move(toPixels(twips), y());
}

void SkinnedWindow::setTop(float twips) {
    move(x(), toPixels(twips));
}

bool SkinnedWindow::loadPicture(const QString& path) {
    m_picture = QPixmap();
    std::optional<QImage> image = SkinBitmap::load(path);
    if (!image)
        return false;
    m_picture = QPixmap::fromImage(std::move(*image));
    update();
    return !m_picture.isNull();
}

void SkinnedWindow::applyEllipse() {
    if (isMinimized())
        return;
    const QRegion ellipse = platform::CreateEllipticRgn(0, 0, width(), height());
    platform::SetWindowRgn(this, &ellipse);
}

void SkinnedWindow::afterFirstFrame(QObject* context, std::function<void()> step) {
    auto pending = std::make_shared<std::function<void()>>(std::move(step));
    // Both the signal and the timer call this; whichever comes first takes the step out and runs
    // it, and the emptied function makes the later call do nothing.
    const auto runOnce = [pending] {
        if (*pending)
            std::exchange(*pending, {})();
    };
    if (m_painted) {
        QTimer::singleShot(0, context, runOnce);
        return;
    }
    connect(this, &SkinnedWindow::firstPainted, context, runOnce, Qt::QueuedConnection);
    QTimer::singleShot(kUnpaintedDelayMs, context, runOnce);
}

void SkinnedWindow::paintEvent(QPaintEvent*) {
    // Shared by every SkinnedWindow, so the trace marks only the process's first paint, while
    // m_painted tracks each window on its own.
    static bool painted = false;
    if (!painted) {
        painted = true;
        platform::StartupTrace::mark("first paint");
    }
    QPainter painter(this);
    // With WA_OpaquePaintEvent set the whole rectangle must be painted, so the window colour
    // covers any part the picture does not reach.
    painter.fillRect(rect(), palette().window());
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

} // namespace quillon
