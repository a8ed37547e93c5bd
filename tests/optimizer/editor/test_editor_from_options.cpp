// The options window's "Edit Skin": it opens the editor on the chosen skin, a new choice of skin
// reopens it on that skin, and it closes with the options window.
#include "optimizer/editor/frmedit.h"
#include "optimizer/frmskin.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::waitUntil;

namespace {

TEST(EditSkinTest, OpensFollowsTheChosenSkinAndClosesWithTheOptionsWindow) {
    QTemporaryDir dir;
    optimizer::test::makeProgramFolder(dir.path(), {"Orbit", "Pebble"});
    // The options window and the editor find their skins in this temporary folder; the override is
    // cleared at the end.
    platform::ProgramFolder::override(dir.path());
    MemorySettingsStore store;
    Settings settings(store);
    settings.save("Run5.0", "2");
    settings.save("Skindirectory", dir.path() + "/Skins/Pebble/vskcd.txt");
    optimizer::test::ShownMessages messages;
    optimizer::frmskin window(settings, optimizer::Registry(dir.path() + "/registry.reg"));
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    window.show();

    // A real mouse click on the label opens the editor.
    QTest::mouseClick(window.findChild<QLabel*>("lblEditSkin"), Qt::LeftButton);
    QPointer<frmedit> first = window.skinEditor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    first->Form_Activate();
    EXPECT_EQ(first->Frame1->title(), "Editing skin - Pebble");
    // Asking again returns the open editor rather than a second one.
    window.ShowSkinEditor();
    EXPECT_EQ(window.skinEditor(), first.data()) << "one editor at a time";

    // Row 0 is Orbit, as the settings check confirms; choosing it saves Skindirectory and replaces
    // the editor with a new one, while the old one is deleted later, hence the wait.
    window.findChild<QListWidget*>("Combo1")->setCurrentRow(0);
    ASSERT_EQ(settings.text("Skindirectory", ""), dir.path() + "/Skins/Orbit/vskcd.txt");
    QPointer<frmedit> second = window.skinEditor();
    ASSERT_TRUE(second);
    EXPECT_NE(second.data(), first.data());
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    second->Form_Activate();
    EXPECT_EQ(second->Frame1->title(), "Editing skin - Orbit");

    // Closing the options window takes the editor with it.
    window.close();
    EXPECT_TRUE(waitUntil([&] { return second.isNull(); }));
    platform::ProgramFolder::override({});
}

} // namespace
