#pragma once

#include <QLabel>

namespace quillon {

// A transport button: an image control that shows one bitmap at its top-left corner and
// reports presses with the mouse button that made them.
class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(const QString& name, QWidget* parent);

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
