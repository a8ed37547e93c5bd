#pragma once

#include "platform/PressableLabel.h"

namespace quillon {

// A transport button: an image control that shows one bitmap at its top-left corner and
// reports presses with the mouse button that made them. Assistive technologies know it by its
// caption and can press it.
class ImageButton : public platform::PressableLabel {
    Q_OBJECT
public:
    ImageButton(const QString& name, const QString& caption, QWidget* parent);

    // Shows the bitmap file; false (and the old image kept) when it cannot be loaded.
    bool loadPicture(const QString& path);

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quillon
