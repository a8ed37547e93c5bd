#include "tests/support/AccessibleControls.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QWidget>

namespace quillon::test {
namespace {

// The roles a user acts on or reads a value from; frames, panes and plain captions are not
// controls.
bool isControlRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTabList:
    case QAccessible::Link:
    case QAccessible::Graphic:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

bool isPressable(QAccessibleInterface* accessible) {
    QAccessibleActionInterface* actions = accessible->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// A part a compound control is made of (a spin box's text field, a list's scroll bars) is
// named through the control itself.
bool isPartOfAControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up))
            return true;
    return false;
}

// Qt names a control without a name of its own after the group box it is in: that tells the
// user where it is, not what it is.
bool hasOwnName(const QWidget* widget, const QString& name) {
    if (name.trimmed().isEmpty())
        return false;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(up); group && group->title() == name)
            return false;
    return true;
}

} // namespace

QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || isPartOfAControl(widget, window))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible) {
            unnamed << widget->objectName() + " (no accessible interface)";
            continue;
        }
        const bool control = isControlRole(accessible->role()) ||
                             widget->focusPolicy() != Qt::NoFocus || isPressable(accessible);
        if (control && !hasOwnName(widget, accessible->text(QAccessible::Name)))
            unnamed << widget->objectName() + " (" + widget->metaObject()->className() + ")";
    }
    return unnamed;
}

} // namespace quillon::test
