/*
 * Supplies the accessible interface of every PressableLabel. The factory handed to Qt returns a
 * PressableLabelAccessible for a PressableLabel and null for any other object, leaving those to
 * Qt's own interfaces. The interface takes its role from the label, falls back to the label's text
 * for its name, and lists Press ahead of the widget's own actions.
 */
#include "platform/PressableLabelAccessible.h"

#include "platform/PressableLabel.h"

namespace quillon::platform {
namespace {

QAccessibleInterface* pressableFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<PressableLabel*>(object))
        return new PressableLabelAccessible(label);
    return nullptr;
}

} // namespace

PressableLabelAccessible::PressableLabelAccessible(PressableLabel* label)
    : QAccessibleWidget(label, label->accessibleRole()) {}

void PressableLabelAccessible::installFactory() {
    // The lambda runs only while the function-local static is first initialised, so the factory is
    // registered once however many labels are made.
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

PressableLabel* PressableLabelAccessible::label() const {
    return static_cast<PressableLabel*>(widget());
}

QString PressableLabelAccessible::text(QAccessible::Text t) const {
    const QString shown = label()->text();
    const QString name = label()->accessibleName();
    // A control named for what it is (the player's display) tells what it shows.
    if (t == QAccessible::Description && label()->accessibleDescription().isEmpty() &&
        !shown.isEmpty() && !name.isEmpty() && name != shown)
        return shown;
    const QString own = QAccessibleWidget::text(t);
    // A label with no accessible name of its own is named by the text it shows.
    if (t == QAccessible::Name && own.isEmpty())
        return shown;
    return own;
}

QStringList PressableLabelAccessible::actionNames() const {
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
}

void PressableLabelAccessible::doAction(const QString& actionName) {
    // On a disabled label, Press is passed on to QAccessibleWidget::doAction like any other action
    // name.
    if (actionName == pressAction() && label()->isEnabled())
        // Queued: the click may open a message box, and the client waits for this answer.
        QMetaObject::invokeMethod(label(), &PressableLabel::press, Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace quillon::platform
