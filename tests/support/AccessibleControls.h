#pragma once

#include <QStringList>

class QWidget;

namespace quillon::test {

// "objectName (class)" of every control inside the window that assistive technologies would
// announce without a name of its own. Controls are what a user acts on or reads a value from,
// whatever their class: a control added later is checked as well as today's.
QStringList unnamedControls(QWidget* window);

} // namespace quillon::test
