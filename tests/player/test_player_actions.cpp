/*
 * Tests how the player's actions turn into device commands and window calls, with no real disc or
 * window. The rig supplies an engine whose device commands go to a recorder, plus a host that
 * records calls, a caption and window places, and a settings store. Each test arranges the
 * recorder's replies and the engine's modes, calls one action, then compares the recorded command
 * list and host calls. Positions are written as track:minutes:seconds:frames, and the disc has 12
 * tracks unless a case says otherwise.
 */
#include "platform/ProgramFolder.h"
#include "player/CDengine.h"
#include "player/PlayerActions.h"
#include "tests/support/PlayerActionsRig.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;

namespace {

// Each test gets its own rig, so recorded calls and settings start empty.
class PlayerActionsTest : public ::testing::Test, protected test::PlayerActionsRig {
protected:
    // The engine's last position, as the tick's Maintain would have read it.
    void at(const QString& position, const QString& tracks = "12") {
        // The reply for the position is what the engine reads to know the current track and how
        // far into it playback is.
        mci->setReply("status cd position", position);
        mci->setReply("status cd number of tracks wait", tracks);
        // The engine reads the replies only here, so later actions step from this position even
        // after they seek elsewhere.
        engine.Maintain();
        // Clearing the log leaves only the commands of the action under test.
        mci->clearCalls();
    }
    void playing(bool on) { mci->setReply("status cd mode", on ? "playing" : "stopped"); }
};

TEST_F(PlayerActionsTest, PrevGoesBackWithinTenSecondsAndRestartsLater) {
    struct Case {
        QString position;
        QString tracks;
        QString seek;
    };
    // Less than ten seconds into a track goes back one track, wrapping from track 1 to 12. Ten
    // seconds or more restarts the track, and minutes count too: 01:01:03 is 63 seconds in, so it
    // restarts track 1. At 09:74, one frame short of ten seconds, it still goes back.
    const Case cases[] = {
        {"05:00:04:00", "12", "seek cd to  4"},  {"05:00:12:00", "12", "seek cd to  5"},
        {"05:00:10:00", "12", "seek cd to  5"},  {"05:00:09:74", "12", "seek cd to  4"},
        {"01:00:03:00", "12", "seek cd to  12"}, {"01:01:03:00", "12", "seek cd to  1"},
        {"01:00:10:00", "12", "seek cd to  1"},  {"05:02:00:00", "12", "seek cd to  5"},
    };
    for (const Case& c : cases) {
        at(c.position, c.tracks);
        actions.Prev();
        EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", c.seek, "play cd"}))
            << c.position.toStdString();
    }
}

TEST_F(PlayerActionsTest, NextWrapsFromTheLastTrackToTheFirst) {
    struct Case {
        QString position;
        QString seek;
    };
    // Track 12 of 12 wraps to track 1.
    const Case cases[] = {{"03:01:00:00", "seek cd to  4"},
                          {"11:00:00:00", "seek cd to  12"},
                          {"12:03:00:00", "seek cd to  1"}};
    for (const Case& c : cases) {
        at(c.position);
        actions.Next();
        EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", c.seek, "play cd"}))
            << c.position.toStdString();
    }
}

TEST_F(PlayerActionsTest, InMediaModePrevDoesNothingAndNextAsksThePlaylist) {
    int nextEntries = 0;
    engine.setNextTrackHandler([&] { ++nextEntries; });
    at("03:00:01:00");
    engine.setMediaMode(true);
    actions.Prev();
    // In media mode, Prev sends no device command at all.
    EXPECT_TRUE(mci->commands().isEmpty());
    actions.Next();
    EXPECT_EQ(nextEntries, 1);
    EXPECT_TRUE(mci->commands().isEmpty());
}

TEST_F(PlayerActionsTest, PlayStartsTheDiscAndCountsItOnlyWhenItPlays) {
    struct Case {
        bool mediaMode;
        QStringList modeReplies; // before and after starting
        QStringList commands;
        QString cdsPlayed;
    };
    // The first queued reply is read before starting and the second after. Only a disc already
    // playing skips the seek to track 1. The count rises only when the second reply is "playing",
    // so with no disc it stays at 7 even though both commands were sent.
    const Case cases[] = {
        {false, {"stopped", "playing"}, {"seek cd to  1", "play cd"}, "8"},
        {false, {"playing", "playing"}, {"play cd"}, "8"},
        {false, {"paused", "playing"}, {"seek cd to  1", "play cd"}, "8"},
        {true, {"stopped", "playing"}, {"seek cd to  1", "play cd"}, "8"},
        {false, {"", ""}, {"seek cd to  1", "play cd"}, "7"}, // no disc
    };
    for (const Case& c : cases) {
        settings.save("CDs Played", "7");
        engine.setMediaMode(c.mediaMode);
        for (const QString& reply : c.modeReplies)
            mci->queueReply("status cd mode", reply);
        mci->clearCalls();
        host.calls.clear();
        actions.Play();
        EXPECT_EQ(mci->actions(), c.commands);
        EXPECT_EQ(host.calls, QStringList{"UpdatePlayList"});
        EXPECT_EQ(settings.text("CDs Played", ""), c.cdsPlayed);
        EXPECT_EQ(engine.MediaMode(), c.mediaMode) << "Play leaves the media mode as it was";
    }
}

TEST_F(PlayerActionsTest, StopInEachMode) {
    actions.Stop();
    EXPECT_EQ(host.caption, "Quillon");
    // With a disc, Stop resets the caption and sends nothing to the host.
    EXPECT_EQ(mci->actions(), (QStringList{"seek cd to  1", "stop cd wait"}));
    EXPECT_TRUE(host.calls.isEmpty());

    mci->clearCalls();
    host.caption.clear();
    engine.setMediaMode(true);
    actions.Stop();
    // In media mode the caption was cleared beforehand, and it stays empty because Stop does not
    // set it.
    EXPECT_EQ(mci->actions(), (QStringList{"seek cd to  1", "Stop MM", "Close MM"}));
    EXPECT_EQ(host.calls, (QStringList{"clearPlayList", "UpdatePlayList", "timer 0"}));
    EXPECT_FALSE(engine.MediaMode());
    EXPECT_EQ(host.caption, "");
}

TEST_F(PlayerActionsTest, PauseAndEjectActOnTheDiscInBothModes) {
    // Pause and Eject send the same disc commands in both modes, and neither changes the mode.
    for (bool media : {false, true}) {
        engine.setMediaMode(media);
        mci->clearCalls();
        host.calls.clear();
        actions.Pause();
        EXPECT_TRUE(engine.CheckIfPaused());
        actions.Eject();
        EXPECT_EQ(mci->actions(),
                  (QStringList{"pause cd", "stop cd wait", "seek cd to  1", "set cd door open"}));
        EXPECT_EQ(host.calls, QStringList{"clearPlayList"});
        EXPECT_EQ(engine.MediaMode(), media);
    }
}

TEST_F(PlayerActionsTest, PowerSavesThePlaceClosesTheDevicesAndEnds) {
    host.main.left = 1500;
    host.main.top = 30.5f;
    actions.Power();
    EXPECT_EQ(host.calls, (QStringList{"clearPlayList", "inTray 0", "endProgram"}));
    // The main window's left and top are saved as the position settings before the program ends.
    EXPECT_EQ(settings.single("Xpos", 0), 1500.0f);
    EXPECT_EQ(settings.single("Ypos", 0), 30.5f);
    EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", "close all"}));
}

TEST_F(PlayerActionsTest, KeysOfTheMainWindow) {
    struct Case {
        int code;
        QStringList calls;
        QStringList commands;
    };
    // This position is set once for the whole table. Right and Left both step from track 3, so
    // Left at 20 seconds restarts track 3 rather than stepping back from track 4.
    at("03:00:20:00");
    // Every key ends with UpdatePlayList. Space pauses, Right and Left step, and R, G and P reach
    // the host. 65 and 46 do nothing else.
    const Case cases[] = {
        {32, {"UpdatePlayList"}, {"pause cd"}},
        {39, {"UpdatePlayList"}, {"stop cd wait", "seek cd to  4", "play cd"}},
        {37, {"UpdatePlayList"}, {"stop cd wait", "seek cd to  3", "play cd"}},
        {82, {"LoadSkin", "UpdatePlayList"}, {}},
        {71, {"start sndvol32.exe /record", "UpdatePlayList"}, {}},
        {80, {"showPlayList", "UpdatePlayList"}, {}},
        {65, {"UpdatePlayList"}, {}},
        {46, {"UpdatePlayList"}, {}},
    };
    for (const Case& c : cases) {
        mci->clearCalls();
        host.calls.clear();
        actions.KeyDown(c.code);
        EXPECT_EQ(host.calls, c.calls) << c.code;
        EXPECT_EQ(mci->actions(), c.commands) << c.code;
    }
    // The playlist is shown because key 80 was pressed earlier in the table.
    EXPECT_TRUE(engine.PlayListVisible());
}

TEST_F(PlayerActionsTest, KeySSnapsThePlaylistAndFlipsTheSwitch) {
    host.main = {3000, 4500, 4500, 1500};
    // The first press saves "True" to a setting that was never set, and the second press flips it
    // to "False". Each press moves the playlist to left 3000 and top 6000, which is 4500 + 1500.
    for (const char* expected : {"True", "False"}) {
        host.list.left = host.list.top = 100;
        actions.KeyDown(83);
        EXPECT_EQ(host.list.left, 3000);
        EXPECT_EQ(host.list.top, 6000);
        EXPECT_EQ(settings.text("PlayListSnap", ""), expected);
    }
}

TEST_F(PlayerActionsTest, TheRightButtonOnPlayStartsTheVisualiserAndStopsDocking) {
    QTemporaryDir folder;
    platform::ProgramFolder::override(folder.path());
    settings.save("Docking", "True");
    actions.startVisualiser();
    // The folder override is reset before the checks, so a failed expectation cannot leave it in
    // place for later tests.
    platform::ProgramFolder::override({});
    EXPECT_EQ(host.calls, QStringList{"start " + folder.path() + "/geiss.scr /s"});
    EXPECT_EQ(settings.text("Docking", ""), "False");
}

TEST_F(PlayerActionsTest, AFileDroppedOnTheMainWindowBecomesThePlaylist) {
    // An empty list, or a list whose first entry is empty, does nothing.
    actions.filesDropped({});
    actions.filesDropped({"", "/music/b.ogg"});
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(mci->commands().isEmpty());

    actions.filesDropped({"/music/a.ogg", "/music/b.ogg"});
    EXPECT_EQ(mci->actions(), QStringList{"stop cd wait"});
    // Only the first dropped file is added.
    EXPECT_EQ(host.calls, (QStringList{"vskAddExternalFile /music/a.ogg", "timer 1"}));
    EXPECT_EQ(host.caption, "Quillon");

    mci->clearCalls();
    engine.setMediaMode(true);
    actions.filesDropped({"/music/c.ogg"});
    EXPECT_TRUE(mci->actions().isEmpty()) << "a disc is not stopped in media mode";
}

TEST_F(PlayerActionsTest, TheTrayIconsLeftButtonBringsTheWindowAnyOtherPlaysTheNextTrack) {
    at("03:00:20:00");
    actions.trayMouseDown(1);
    EXPECT_EQ(host.calls, QStringList{"activateMainWindow"});
    EXPECT_TRUE(mci->commands().isEmpty());
    // Any button other than 1 plays the next track, here from track 3 to track 4.
    actions.trayMouseDown(2);
    EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", "seek cd to  4", "play cd"}));
}

} // namespace
