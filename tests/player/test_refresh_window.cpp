#include "platform/ProgramFolder.h"
#include "player/PlayerApplication.h"
#include "player/frmCD.h"
#include "player/frmRefresh.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/player/SkinFixture.h"
#include "tests/support/FakeMciInterpreter.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test::skinfixture;

namespace {

// Switching from a round skin to a square one rebuilds the main window through the refresh
// window, at the same place, in the same process.
TEST(RefreshWindowTest, RebuildsTheMainWindowWithoutItsEllipse) {
    QTemporaryDir dir;
    const QString program = dir.path();
    QByteArrayList round = plainFields();
    round[30] = "True";
    writeSkin(program + "/Skins/Round", round);
    writeSkin(program + "/Skins/Square", plainFields());
    platform::ProgramFolder::override(program);
    platform::MciInterpreter::replaceShared(std::make_shared<test::FakeMciInterpreter>());
    MemorySettingsStore store;
    Settings settings(store);
    settings.save("Run6.0", "2");
    settings.save("Xpos", "300");
    settings.save("Ypos", "450");
    settings.save("Skindirectory", program + "/Skins/Round/vskcd.txt");

    PlayerApplication player(settings, "/music/a.ogg");
    ASSERT_TRUE(player.start());
    frmCD* first = player.mainWindow();
    ASSERT_TRUE(first->engine().Mode());
    EXPECT_FALSE(first->mask().isEmpty());

    settings.save("Skindirectory", program + "/Skins/Square/vskcd.txt");
    first->LoadSkin();
    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() != nullptr; },
                                std::chrono::seconds(2)));
    frmRefresh* refresh = player.refreshWindow();
    EXPECT_EQ(refresh->windowTitle(), "Veskor Quillon");
    EXPECT_EQ(refresh->findChild<QLabel*>("Label1")->text(), "Switching Window Mode...");
    EXPECT_EQ(player.mainWindow(), nullptr) << "the main window is taken down at once";
    EXPECT_EQ(settings.text("Refresh", ""), "True");

    ASSERT_TRUE(
        test::waitUntil([&] { return player.mainWindow() != nullptr; }, std::chrono::seconds(3)));
    EXPECT_GE(refresh->RefreshTicks(), 9);
    frmCD* rebuilt = player.mainWindow();
    EXPECT_TRUE(rebuilt->isVisible());
    EXPECT_TRUE(rebuilt->mask().isEmpty());
    EXPECT_EQ(rebuilt->pos(), QPoint(20, 30));
    EXPECT_EQ(settings.text("Refresh", ""), "False");
    EXPECT_EQ(settings.text("Run6.0", ""), "4");
    EXPECT_FALSE(rebuilt->engine().MediaMode()) << "the command line is not replayed";

    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() == nullptr; },
                                std::chrono::seconds(4)));
    platform::MciInterpreter::replaceShared(nullptr);
    platform::ProgramFolder::override({});
}

// The playlist belongs to the program: shown before the rebuild, it shows with the new window.
TEST(RefreshWindowTest, AShownPlayListShowsAgainAfterTheRebuild) {
    QTemporaryDir dir;
    const QString program = dir.path();
    QByteArrayList round = plainFields();
    round[30] = "True";
    writeSkin(program + "/Skins/Round", round);
    writeSkin(program + "/Skins/Square", plainFields());
    platform::ProgramFolder::override(program);
    platform::MciInterpreter::replaceShared(std::make_shared<test::FakeMciInterpreter>());
    MemorySettingsStore store;
    Settings settings(store);
    settings.save("Run6.0", "2");
    settings.save("Skindirectory", program + "/Skins/Round/vskcd.txt");

    PlayerApplication player(settings, QString());
    ASSERT_TRUE(player.start());
    frmCD* first = player.mainWindow();
    first->PlayList().show();
    first->engine().setPlayListVisible(true);
    settings.save("Skindirectory", program + "/Skins/Square/vskcd.txt");
    first->LoadSkin();
    ASSERT_TRUE(first->playListShown());
    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() != nullptr; },
                                std::chrono::seconds(2)));
    ASSERT_EQ(player.mainWindow(), nullptr);

    ASSERT_TRUE(
        test::waitUntil([&] { return player.mainWindow() != nullptr; }, std::chrono::seconds(3)));
    EXPECT_GE(player.refreshWindow()->RefreshTicks(), 9);
    frmCD* rebuilt = player.mainWindow();
    ASSERT_TRUE(rebuilt->isVisible());
    ASSERT_TRUE(rebuilt->playListLoaded());
    EXPECT_TRUE(rebuilt->PlayList().isVisible());
    EXPECT_TRUE(rebuilt->engine().PlayListVisible());
    EXPECT_TRUE(rebuilt->PlayList().mask().isEmpty()) << "square now";

    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() == nullptr; },
                                std::chrono::seconds(4)));
    platform::MciInterpreter::replaceShared(nullptr);
    platform::ProgramFolder::override({});
}

} // namespace
