// Every control of the options, about and editor windows is known to assistive technologies by
// a name, and the clickable labels among them can be pressed through their accessible interface.
// The walk covers controls added later as well as today's.
#include "optimizer/editor/frmedit.h"
#include "optimizer/frmVeskor.h"
#include "optimizer/frmskin.h"
#include "platform/PressableLabel.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::waitUntil;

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

// "objectName (class)" of every control of the window without an accessible name.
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
                             widget->focusPolicy() != Qt::NoFocus ||
                             qobject_cast<platform::PressableLabel*>(widget);
        if (control && !hasOwnName(widget, accessible->text(QAccessible::Name)))
            unnamed << widget->objectName() + " (" + widget->metaObject()->className() + ")";
    }
    return unnamed;
}

QString name(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

class AccessibleControlsTest : public ::testing::Test {
protected:
    AccessibleControlsTest() {
        optimizer::test::makeProgramFolder(dir.path(), {"Orbit", "Pebble"});
        platform::ProgramFolder::override(dir.path());
        settings.save("Run5.0", "2");
        settings.save("Skindirectory", dir.path() + "/Skins/Pebble/vskcd.txt");
    }
    ~AccessibleControlsTest() override { platform::ProgramFolder::override({}); }

    QTemporaryDir dir;
    MemorySettingsStore store;
    Settings settings{store};
    optimizer::test::ShownMessages messages;
};

TEST_F(AccessibleControlsTest, EveryControlOfTheOptimizerAndTheEditorHasAName) {
    optimizer::frmskin options(settings, optimizer::Registry(dir.path() + "/registry.reg"));
    ASSERT_TRUE(options.Form_Load([] { return false; }));
    options.show();
    EXPECT_EQ(unnamedControls(&options), QStringList());

    options.ShowAboutWindow();
    ASSERT_NE(options.aboutWindow(), nullptr);
    EXPECT_EQ(unnamedControls(options.aboutWindow()), QStringList());

    options.ShowSkinEditor();
    QPointer<frmedit> editor = options.skinEditor();
    ASSERT_TRUE(editor);
    editor->Form_Activate();
    EXPECT_EQ(unnamedControls(editor), QStringList());
    options.close();
}

// The clickable labels are buttons and links to a screen reader, and its Press does what a click
// does: here the about window's "Close" closes it, and the options window's "Edit Skin" opens the
// editor.
TEST_F(AccessibleControlsTest, ClickableLabelsArePressedThroughTheirAccessibleAction) {
    optimizer::frmskin options(settings, optimizer::Registry(dir.path() + "/registry.reg"));
    ASSERT_TRUE(options.Form_Load([] { return false; }));
    options.show();

    QLabel* editSkin = options.findChild<QLabel*>("lblEditSkin");
    ASSERT_NE(editSkin, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editSkin);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Edit Skin");
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitUntil([&] { return options.skinEditor() != nullptr; }));

    options.ShowAboutWindow();
    QPointer<optimizer::frmVeskor> about = options.aboutWindow();
    ASSERT_TRUE(about);
    QLabel* close = about->findChild<QLabel*>("lblClose");
    ASSERT_NE(close, nullptr);
    QAccessibleInterface* closeAccessible = QAccessible::queryAccessibleInterface(close);
    EXPECT_EQ(closeAccessible->role(), QAccessible::Button);
    EXPECT_EQ(name(close), "Close");
    closeAccessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitUntil([&] { return about.isNull(); })) << "closed and gone";
    options.close();
}

} // namespace
