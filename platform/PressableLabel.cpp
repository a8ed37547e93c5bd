#include "platform/PressableLabel.h"

#include "platform/PressableLabelAccessible.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace quillon::platform {

PressableLabel::PressableLabel(QWidget* parent, QAccessible::Role role)
    : QLabel(parent), m_role(role) {
    PressableLabelAccessible::installFactory();
}

// The text is set here, not by QLabel's constructor: a label that announces its text while
// still a plain QLabel would leave assistive technologies a plain label's interface for good.
PressableLabel::PressableLabel(const QString& text, QWidget* parent, QAccessible::Role role)
    : PressableLabel(parent, role) {
    setText(text);
}

void PressableLabel::press() {
    const QPointF at = QRectF(rect()).center();
    const QPointF global = mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QPointer<PressableLabel> self(this);
    QCoreApplication::sendEvent(this, &down);
    // The press may already have closed the window this label was on.
    if (self)
        QCoreApplication::sendEvent(this, &up);
}

} // namespace quillon::platform
