// Every control of the options, about and editor windows is known to assistive technologies by
// a name, and the clickable labels among them can be pressed through their accessible interface.
// The walk covers controls added later as well as today's.
#include "optimizer/editor/frmedit.h"
#include "optimizer/frmVeskor.h"
#include "optimizer/frmskin.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/AccessibleControls.h"
#include "tests/support/TestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::unnamedControls;
using quillon::test::waitUntil;

namespace {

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
