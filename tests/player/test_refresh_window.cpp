/*
 * Tests the rebuild of the main window when a skin change switches between round and square
 * windows. The refresh window appears, the old main window comes down at once, and a new one is
 * built in the same process at the place saved in the settings. Fixtures write skins into a
 * temporary program folder or a copy of it, pin the program folder there and install a fake shared
 * command interpreter; each test undoes both at its end. A Hide-event counter shows that the
 * program's playlist window stays on the screen through the rebuild.
 */
#include "platform/ProgramFolder.h"
#include "platform/graphics/WindowRegion.h"
#include "player/PlayerActions.h"
#include "player/PlayerApplication.h"
#include "player/frmCD.h"
#include "player/frmPlayList.h"
#include "player/frmRefresh.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/player/SkinFixture.h"
#include "tests/support/FakeMciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test::skinfixture;

namespace {

// Counts the times a window is taken off the screen.
class HideCounter : public QObject {
public:
    // Filters the window's own events, so every Hide it receives is counted.
    explicit HideCounter(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++count;
        // Returning false lets the event go on to the window as usual.
        return false;
    }
};

// A program folder with a round skin, chosen, and a square one; a player that has run before.
class RoundToSquareTest : public ::testing::Test {
protected:
    RoundToSquareTest() {
        QByteArrayList round = plainFields();
        // The two skins differ only in field 30; with "True" there, the main window gets a mask.
        round[30] = "True";
        writeSkin(program + "/Skins/Round", round);
        writeSkin(program + "/Skins/Square", plainFields());
        platform::ProgramFolder::override(program);
        platform::MciInterpreter::replaceShared(std::make_shared<test::FakeMciInterpreter>());
        // A player that has started before, so the first-start steps are skipped.
        settings.save("Run6.0", "2");
    }

    QTemporaryDir dir;
    const QString program = dir.path();
    MemorySettingsStore store;
    Settings settings{store};
};

// Switching from a round skin to a square one rebuilds the main window through the refresh
// window, at the same place, in the same process.
TEST_F(RoundToSquareTest, RebuildsTheMainWindowWithoutItsEllipse) {
    settings.save("Xpos", "300");
    settings.save("Ypos", "450");
    settings.save("Skindirectory", program + "/Skins/Round/vskcd.txt");

    PlayerApplication player(settings, "/music/a.ogg");
    ASSERT_TRUE(player.start());
    frmCD* first = player.mainWindow();
    ASSERT_TRUE(first->engine().Mode());
    EXPECT_FALSE(first->mask().isEmpty());

    settings.save("Skindirectory", program + "/Skins/Square/vskcd.txt");
    // Loading a skin whose window mode differs starts the rebuild instead of restyling the window
    // in place.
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
    // The refresh window ticks at least 9 times before the new main window appears.
    EXPECT_GE(refresh->RefreshTicks(), 9);
    frmCD* rebuilt = player.mainWindow();
    EXPECT_TRUE(rebuilt->isVisible());
    EXPECT_TRUE(rebuilt->mask().isEmpty());
    // 20, 30 is the saved 300, 450 divided by 15.
    EXPECT_EQ(rebuilt->pos(), QPoint(20, 30));
    EXPECT_EQ(settings.text("Refresh", ""), "False");
    // The first start and the rebuild are both counted, so 2 becomes 4.
    EXPECT_EQ(settings.text("Run6.0", ""), "4");
    // The rebuild does not open /music/a.ogg again.
    EXPECT_FALSE(rebuilt->engine().MediaMode()) << "the command line is not replayed";

    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() == nullptr; },
                                std::chrono::seconds(4)));
    platform::MciInterpreter::replaceShared(nullptr);
    platform::ProgramFolder::override({});
}

// The playlist belongs to the program: shown before the rebuild, it shows with the new window.
TEST_F(RoundToSquareTest, AShownPlayListShowsAgainAfterTheRebuild) {
    settings.save("Skindirectory", program + "/Skins/Round/vskcd.txt");

    PlayerApplication player(settings, QString());
    ASSERT_TRUE(player.start());
    frmCD* first = player.mainWindow();
    first->PlayList().show();
    first->engine().setPlayListVisible(true);
    settings.save("Skindirectory", program + "/Skins/Square/vskcd.txt");
    first->LoadSkin();
    // The playlist is recorded as shown before the old window goes, and the rebuilt window shows
    // it again.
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

// The playlist window is the program's: switching from a round skin to a square one rebuilds the
// main window, while the same playlist window stays on the screen, and then serves the new one.
TEST(RefreshWindowTest, TheShownPlayListStaysOnTheScreenThroughTheRebuild) {
    test::ProgramFolderCopy program;
    platform::ProgramFolder::override(program.path());
    auto disc = std::make_shared<test::FakeMciInterpreter>();
    // A three-track disc with lengths, so the rebuilt window can fill the playlist rows.
    disc->setReply("status cd number of tracks wait", "3");
    disc->setReply("status cd length track 1", "02:10");
    disc->setReply("status cd length track 2", "03:20");
    disc->setReply("status cd length track 3", "04:30");
    platform::MciInterpreter::replaceShared(disc);
    MemorySettingsStore store;
    Settings settings(store);
    settings.save("Run6.0", "2");
    settings.save("Skindirectory", program.path() + "/Skins/Orbit/vskcd.txt");

    PlayerApplication player(settings, QString());
    ASSERT_TRUE(player.start());
    frmCD* first = player.mainWindow();
    ASSERT_TRUE(first->engine().Mode()) << "Orbit is round";
    frmPlayList* playList = player.playList();
    ASSERT_NE(playList, nullptr);
    EXPECT_EQ(&first->PlayList(), playList);
    // KeyP shows the program's single playlist window, which is round like its skin.
    first->Form_KeyDown(PlayerActions::KeyP);
    ASSERT_TRUE(playList->isVisible());
    EXPECT_FALSE(playList->mask().isEmpty()) << "round with its skin";
    playList->move(70, 80);
    const HideCounter hides(playList);

    settings.save("Skindirectory", program.path() + "/Skins/Veskor45/vskcd.txt");
    first->LoadSkin();
    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() != nullptr; },
                                std::chrono::seconds(2)));
    ASSERT_EQ(player.mainWindow(), nullptr) << "the main window is down";
    EXPECT_EQ(player.playList(), playList);
    // The playlist stays visible while there is no main window.
    EXPECT_TRUE(playList->isVisible()) << "at once, not after the rebuild";
    // Without a main window the playlist's inputs do nothing, and break nothing.
    playList->List1_Click(0);
    playList->List1_KeyDown(PlayerActions::KeyM);
    playList->List1_KeyDown(PlayerActions::KeyDelete);
    playList->NextTrack();
    playList->Form_OLEDragDrop({program.path() + "/nowhere.ogg"});
    playList->Timer1_Timer();
    // A drop of a missing file adds no entry.
    EXPECT_TRUE(playList->entries().isEmpty());

    ASSERT_TRUE(
        test::waitUntil([&] { return player.mainWindow() != nullptr; }, std::chrono::seconds(3)));
    frmCD* rebuilt = player.mainWindow();
    EXPECT_EQ(&rebuilt->PlayList(), playList) << "the same window serves the new main window";
    EXPECT_TRUE(playList->isVisible());
    EXPECT_EQ(hides.count, 0) << "never taken off the screen";
    EXPECT_TRUE(rebuilt->engine().PlayListVisible());
    // Veskor45 cuts the window to its bitmap: the new main window's region, no more the ellipse.
    EXPECT_TRUE(rebuilt->PlayListRegion().Applied(playList));
    EXPECT_NE(playList->mask(),
              platform::CreateEllipticRgn(0, 0, playList->width(), playList->height()));
    // The playlist keeps the place the user gave it.
    EXPECT_EQ(playList->pos(), QPoint(70, 80));
    ASSERT_EQ(playList->rows().count(), 3);
    // The row text is built from the fake length reply "04:30".
    EXPECT_EQ(playList->rows().text(2), "Track 03    04:30");
    disc->clearCalls();
    playList->List1_Click(1);
    const QStringList actions = disc->actions();
    // The pattern allows any spacing between "to" and the track number.
    EXPECT_EQ(actions.filter(QRegularExpression("^seek cd to\\s*2$")).size(), 1)
        << actions.join(", ").toStdString();
    EXPECT_TRUE(actions.contains("play cd"))
        << "row 1 plays track 2 on the new main window's engine";

    ASSERT_TRUE(test::waitUntil([&] { return player.refreshWindow() == nullptr; },
                                std::chrono::seconds(4)));
    platform::MciInterpreter::replaceShared(nullptr);
    platform::ProgramFolder::override({});
}

} // namespace
