#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace quillon {

// A borderless top-level window whose background is a picture drawn at its top-left corner.
// Positions and sizes on the screen are also offered in twips (15 a pixel), the unit the
// settings keep them in; the window has no frame, so its outer size is its client size.
class SkinnedWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr float kTwipsPerPixel = 15.0f;

    explicit SkinnedWindow(QWidget* parent = nullptr);

    float Left() const { return x() * kTwipsPerPixel; }
    float Top() const { return y() * kTwipsPerPixel; }
    float Width() const { return width() * kTwipsPerPixel; }
    float Height() const { return height() * kTwipsPerPixel; }
    void setLeft(float twips);
    void setTop(float twips);
    static int toPixels(float twips);
    // A skin's display colours on a widget: its background and the text on it.
    static void setColours(QWidget* widget, const QColor& background, const QColor& text);

    const QPixmap& Picture() const { return m_picture; }
    // Loads the picture from a bitmap file; on failure the window keeps no picture.
    bool loadPicture(const QString& path);

    // The elliptic outline inside the window's rectangle; nothing while minimised.
    void applyEllipse();

    // Runs `step` once, in `context`'s thread and not after it is gone: after the window's first
    // frame, for work that would otherwise stand in the frame's way. A window started minimised
    // or in the tray is not painted; the step comes a moment later all the same.
    void afterFirstFrame(QObject* context, std::function<void()> step);

signals:
    // The window's first paint is done (queued: once it is on the screen).
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_painted = false;
};

} // namespace quillon
