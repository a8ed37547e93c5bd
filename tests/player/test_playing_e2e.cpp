// The player on the demo disc under the private X display, driven by real X input (xdotool) and
// by a real second start of the program.
#include "platform/ProgramFolder.h"
#include "player/ImageButton.h"
#include "player/PlayerApplication.h"
#include "player/frmCD.h"
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "skin/SkinScript.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::clickAt;
using quillon::test::pressKeyIn;
using quillon::test::runTool;
using quillon::test::shownWindowsOf;
using quillon::test::waitUntil;
using quillon::test::xdotool;
using namespace std::chrono_literals;

namespace {

class PlayingEndToEndTest : public ::testing::Test {
protected:
    PlayingEndToEndTest() : settings(Settings::shared()) {
        qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        // A player that has run before, with the time display on, at 100, 100 pixels.
        settings.save("Run6.0", "1");
        settings.save("ShowTime", "True");
        settings.save("Xpos", "1500");
        settings.save("Ypos", "1500");
        settings.save("CDs Played", "0");
    }
    ~PlayingEndToEndTest() override {
        if (player.state() != QProcess::NotRunning) {
            player.kill();
            player.waitForFinished();
        }
    }

    test::ProgramFolderCopy program;
    Settings settings;
    QProcess player;
};

// The first player runs in this process, so that its display and engine can be read.
TEST_F(PlayingEndToEndTest, ThePlayerPlaysCountsAnswersXInputAndTakesOverASecondStart) {
    platform::ProgramFolder::override(program.path());
    PlayerApplication application(settings, QString());
    ASSERT_TRUE(application.start());
    frmCD& window = *application.mainWindow();
    CDengine& engine = window.engine();
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));

    ASSERT_TRUE(waitUntil([&] { return window.displayText().startsWith("Track 1 Time 0:0"); }, 3s))
        << window.displayText().toStdString();
    const QString first = window.displayText();
    EXPECT_TRUE(waitUntil([&] { return window.displayText() != first; }, 3s)) << "the time counts";
    EXPECT_TRUE(window.displayText().startsWith("Track 1 Time 0:0"));

    // Space pauses the disc.
    pressKeyIn(QString::number(window.winId()), "space");
    EXPECT_TRUE(waitUntil([&] { return engine.CheckIfPaused() && !engine.CheckIfPlaying(); }, 3s));

    // Play starts it again from track 1 and counts it.
    clickAt(window.button(SkinButton::Play)
                ->mapToGlobal(window.button(SkinButton::Play)->rect().center()));
    EXPECT_TRUE(waitUntil([&] { return settings.text("CDs Played", "") == "2"; }, 3s))
        << "the start and this Play";
    EXPECT_TRUE(engine.CheckIfPlaying());
    ASSERT_TRUE(waitUntil([&] { return window.displayText().startsWith("Track 1 "); }, 3s));

    // Next, then the right arrow: tracks 2 and 3.
    clickAt(window.button(SkinButton::Next)
                ->mapToGlobal(window.button(SkinButton::Next)->rect().center()));
    EXPECT_TRUE(waitUntil([&] { return window.displayText().startsWith("Track 2 "); }, 3s))
        << window.displayText().toStdString();
    pressKeyIn(QString::number(window.winId()), "Right");
    EXPECT_TRUE(waitUntil([&] { return window.displayText().startsWith("Track 3 "); }, 3s))
        << window.displayText().toStdString();

    // A second start with a media file hands it over and ends; the playlist becomes that file.
    const QString media = program.path() + "/media/some.ogg";
    test::makeSoundFile(media, 20);
    int exitCode = -1;
    runTool(program.path() + "/quillon", {media}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    QElapsedTimer clock;
    clock.start();
    const PlayListRows& rows = window.PlayList().rows();
    ASSERT_TRUE(waitUntil([&] { return rows.count() == 1 && rows.text(0) == "some.ogg"; }, 3s));
    EXPECT_LT(clock.elapsed(), 1300) << "taken over by the next tick";
    EXPECT_TRUE(engine.MediaMode());
    EXPECT_TRUE(engine.CheckFilePlaying());
    EXPECT_FALSE(engine.CheckIfPlaying()) << "the disc stopped";
    EXPECT_EQ(settings.text("NewCD", ""), "False");
    EXPECT_TRUE(waitUntil([&] { return window.displayText() == "some.ogg"; }, 3s));

    engine.UnloadCD();
    platform::ProgramFolder::override({});
}

// The real program: a click on Power ends it and leaves its place in the settings.
TEST_F(PlayingEndToEndTest, PowerEndsTheProgramAndLeavesItsPosition) {
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(program.path() + "/quillon", {});
    ASSERT_TRUE(player.waitForStarted());
    QString windowId;
    ASSERT_TRUE(waitUntil([&] {
        windowId = shownWindowsOf(player.processId()).value(0);
        return !windowId.isEmpty();
    }));
    bool moved = false;
    xdotool({"windowmove", "--sync", windowId, "300", "200"}, &moved);
    ASSERT_TRUE(moved);

    const std::optional<SkinScript> script =
        SkinScript::fromFile(program.path() + "/Skins/Veskor45/vskcd.txt");
    ASSERT_TRUE(script);
    const SkinButtonPlacement power = script->button(SkinButton::Power);
    ASSERT_TRUE(power.left && power.top && power.width && power.height);
    clickAt(QPoint(300 + int(*power.left + *power.width / 2),
                   200 + int(*power.top + *power.height / 2)));

    ASSERT_TRUE(player.waitForFinished(5000)) << "Power ends the program";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    EXPECT_EQ(Settings(store).text("Xpos", ""), "4500");
    EXPECT_EQ(Settings(store).text("Ypos", ""), "3000");
}

} // namespace
