#pragma once

#include <QAccessibleWidget>

namespace quillon::platform {

class PressableLabel;

// What assistive technologies see of a PressableLabel: its name (its own accessible name, else
// its text), its role and the Press action.
class PressableLabelAccessible : public QAccessibleWidget {
public:
    explicit PressableLabelAccessible(PressableLabel* label);

    // Makes Qt hand out this interface for every PressableLabel; more calls do nothing.
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    PressableLabel* label() const;
};

} // namespace quillon::platform
