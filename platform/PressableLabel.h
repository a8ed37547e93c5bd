#pragma once

#include <QAccessible>
#include <QLabel>

namespace quillon::platform {

// A label that acts on a click of its own (an image button of a skin, a link, a "Close" caption).
// Assistive technologies see it as a control of its role with the Press action, which clicks it
// as the mouse would, so the click handling its window already has serves them too.
class PressableLabel : public QLabel {
    Q_OBJECT
public:
    explicit PressableLabel(QWidget* parent, QAccessible::Role role = QAccessible::Button);
    PressableLabel(const QString& text, QWidget* parent,
                   QAccessible::Role role = QAccessible::Button);

    QAccessible::Role accessibleRole() const { return m_role; }
    // A left click at the centre, pressed and released, as the mouse gives it.
    void press();

private:
    QAccessible::Role m_role;
};

} // namespace quillon::platform
