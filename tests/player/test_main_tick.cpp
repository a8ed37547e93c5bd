/*
 * Tests MainTick::run, the step that builds the caption and tooltips from the engine's CD position
 * and passes them to the host. The same step stops the disc after its last track, replaying it
 * when "RepeatDisc" is set, and acts once on the hand-over settings "NewCD", "NewCDTrack" and
 * "ChangeSkin". With "Docking" set, it also pulls the windows onto the screen edges. The fake MCI
 * interpreter, engine, settings, recording host and actions come from PlayerActionsRig. tick()
 * clears the recorded commands and host calls before each run, so every check sees one run only.
 */
#include "player/CDengine.h"
#include "player/MainTick.h"
#include "player/PlayerActions.h"
#include "tests/support/PlayerActionsRig.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {

// A 12-track disc of 45:30 whose track 3 lasts 4:30.
class MainTickTest : public ::testing::Test, protected test::PlayerActionsRig {
protected:
    MainTickTest() {
        mci->setReply("status cd number of tracks wait", "12");
        mci->setReply("status cd length wait", "45:30:12");
        mci->setReply("status cd length track 3", "04:30:00");
        mci->setReply("status cd length track 12", "03:10:00");
        mci->setReply("status cd mode", "playing");
    }
    // A position reply reads track:minutes:seconds:frames, so "03:02:05:12" is track 3 at 2:05.
    void at(const QString& position) { mci->setReply("status cd position", position); }
    void tick() {
        mci->clearCalls();
        host.calls.clear();
        ticker.run();
    }

    // The ticker shares the rig's engine, settings, host and actions, so replies set on the rig's
    // fake reach it.
    MainTick ticker{engine, settings, host, actions};
};

TEST_F(MainTickTest, TheDisplayAndTheTipsShowTrackAndTime) {
    struct Case {
        QString position;
        bool showTime;
        bool reverse;
        QString mode;
        QString caption;
        QString tip;
        int remaining;
    };
    const QString before = "before";
    const Case cases[] = {
        {"03:02:05:12", true, false, "playing",
         "Track 3 Time 2:05\r\nTotal Tracks 12\r\nDisc Time 45:30", "Track: 3 Time: 2:05", 0},
        {"03:02:05:12", true, true, "playing", "Remaining 2:25", "Track: 3 Time: 2:05", 145},
        {"03:02:25:00", true, true, "playing", "Remaining 2:05", "Track: 3 Time: 2:25", 125},
        {"03:00:07:00", true, false, "playing",
         "Track 3 Time 0:07\r\nTotal Tracks 12\r\nDisc Time 45:30", "Track: 3 Time: 0:07", 0},
        {"12:11:40:00", true, false, "playing",
         "Track 12 Time 11:40\r\nTotal Tracks 12\r\nDisc Time 45:30", "Track: 12 Time: 11:40", 0},
        {"03:02:05:12", false, false, "playing", before, "Track: 3 Time: 2:05", 0},
        {"03:02:05:12", true, false, "paused", before, "Track: 3 Time: 2:05", 0},
    };
    for (const Case& c : cases) {
        at(c.position);
        mci->setReply("status cd mode", c.mode);
        engine.setShowTime(c.showTime);
        engine.setReverseTime(c.reverse);
        // Resetting the remaining time lets each case's value come from its own tick alone.
        // Forward time leaves it at 0.
        engine.setTimeRemainInSeconds(0);
        host.displayText = before;
        tick();
        EXPECT_EQ(host.displayText, c.caption) << c.position.toStdString();
        EXPECT_EQ(host.tip, c.tip);
        EXPECT_EQ(host.displayToolTip, "QLN is playing - " + c.tip);
        EXPECT_EQ(engine.TimeRemainInSeconds(), c.remaining);
    }
}

TEST_F(MainTickTest, TheDiscLengthShowsTwoDigitSecondsAndOutlastsAnUnreadableReply) {
    at("03:02:05:12");
    engine.setShowTime(true);
    mci->setReply("status cd length wait", "45:07:00");
    tick();
    EXPECT_TRUE(host.displayText.endsWith("Disc Time 45:07")) << host.displayText.toStdString();
    // An empty reply does not overwrite the last disc length that was read.
    mci->setReply("status cd length wait", "");
    tick();
    EXPECT_TRUE(host.displayText.endsWith("Disc Time 45:07")) << host.displayText.toStdString();
}

TEST_F(MainTickTest, InMediaModeTheDisplayNamesTheFile) {
    engine.FilePlay("/music/a.ogg", "a.ogg");
    engine.setMediaMode(true);
    engine.setShowTime(true);
    tick();
    EXPECT_EQ(host.displayText, "a.ogg");
    EXPECT_EQ(host.tip, "QLN is playing - a.ogg");
    EXPECT_EQ(host.displayToolTip, "QLN is playing - a.ogg");
    // In media mode the tick does not query the CD position.
    EXPECT_FALSE(mci->commands().contains("status cd position")) << "no position in media mode";
}

TEST_F(MainTickTest, TheEndOfTheDiscStopsItAndRepeatsItWhenAsked) {
    struct Case {
        const char* what;
        QString position;
        QString tracks;
        bool paused;
        QString mode;
        QString repeat;
        bool stops;
        bool plays;
        QString cdsPlayed;
    };
    // The end of the disc is the last track, 12, at its full length of 3:10 with the drive
    // stopped. Any other case must send neither stop nor play.
    const Case cases[] = {
        {"last track ended", "12:03:10:00", "12", false, "stopped", "False", true, false, "3"},
        {"last track ended, repeat", "12:03:10:00", "12", false, "stopped", "True", true, true,
         "4"},
        {"last track playing", "12:01:00:00", "12", false, "playing", "True", false, false, "3"},
        {"stopped on another track", "05:00:00:00", "12", false, "stopped", "True", false, false,
         "3"},
        {"paused on the last track", "12:01:00:00", "12", true, "paused", "True", false, false,
         "3"},
        {"no disc, repeat", "", "", false, "", "True", false, false, "3"},
    };
    for (const Case& c : cases) {
        // Each case builds its own settings, fake, engine, host and actions, so a pause and a
        // count from one case do not carry into the next.
        MemorySettingsStore fresh;
        Settings s(fresh);
        auto fake = std::make_shared<test::FakeMciInterpreter>();
        CDengine e(fake);
        test::RecordingPlayerHost h;
        PlayerActions a(e, s, h);
        MainTick t(e, s, h, a);
        fake->setReply("status cd position", c.position);
        fake->setReply("status cd number of tracks wait", c.tracks);
        fake->setReply("status cd mode", c.mode);
        if (c.paused)
            e.PauseCD();
        s.save("RepeatDisc", c.repeat);
        s.save("CDs Played", "3");
        if (c.plays) {
            // Stopped until Play has started the disc again.
            for (int i = 0; i < 3; ++i)
                fake->queueReply("status cd mode", "stopped");
            fake->setReply("status cd mode", "playing");
        }
        // Three ticks per case: only the first may stop, reset the caption to "Quillon" or play.
        for (int i = 0; i < 3; ++i) {
            fake->clearCalls();
            h.caption.clear();
            t.run();
            const QStringList commands = fake->commands();
            EXPECT_EQ(commands.contains("stop cd wait"), c.stops && i == 0) << c.what << i;
            EXPECT_EQ(h.caption == "Quillon", c.stops && i == 0) << c.what << i;
            EXPECT_EQ(commands.contains("play cd"), c.plays && i == 0) << c.what << i;
            if (c.plays)
                // Track 1 again: the tick after the repeat no longer sees the last track.
                fake->setReply("status cd position", "01:00:01:00");
            // Moving off the last track keeps the following ticks from seeing the end of the disc
            // again.
            if (c.stops && !c.plays)
                fake->setReply("status cd position", "01:00:00:00");
        }
        EXPECT_EQ(s.text("CDs Played", ""), c.cdsPlayed) << c.what;
    }
}

TEST_F(MainTickTest, AHandOverFromASecondStartIsActedOnOnce) {
    struct Case {
        QString text;
        bool mediaMode;
        QStringList commands;
        QStringList calls;
        bool mediaModeAfter;
    };
    const Case cases[] = {
        {"D:\\Track05.cda",
         false,
         {"Stop MM", "Close MM", "stop cd wait", "seek cd to  5", "play cd"},
         {"UpdatePlayList"},
         false},
        {"D:\\Track05.cda",
         true,
         {"Stop MM", "Close MM", "stop cd wait", "seek cd to  5", "play cd"},
         {"UpdatePlayList"},
         true},
        {"/music/a song.mp3",
         false,
         {"Stop MM", "Close MM", "stop cd wait"},
         {"vskAddExternalFile /music/a song.mp3", "UpdatePlayList"},
         false},
        {"/music/a song.mp3",
         true,
         {"Stop MM", "Close MM"},
         {"vskAddExternalFile /music/a song.mp3", "UpdatePlayList"},
         true},
        {"", true, {"Stop MM", "Close MM", "play cd"}, {"UpdatePlayList", "UpdatePlayList"}, false},
        {"ab",
         false,
         {"Stop MM", "Close MM", "play cd"},
         {"UpdatePlayList", "UpdatePlayList"},
         false},
    };
    at("03:01:00:00");
    for (const Case& c : cases) {
        engine.setMediaMode(c.mediaMode);
        settings.save("NewCD", "True");
        settings.save("NewCDTrack", c.text);
        settings.save("CDs Played", "0");
        tick();
        QStringList commands = mci->actions();
        // What step 1 may send in CD mode comes first; the hand-over follows it.
        EXPECT_EQ(commands.mid(commands.indexOf("Stop MM")), c.commands) << c.text.toStdString();
        EXPECT_EQ(host.calls, c.calls) << c.text.toStdString();
        EXPECT_EQ(engine.MediaMode(), c.mediaModeAfter) << c.text.toStdString();
        EXPECT_EQ(settings.text("NewCD", ""), "False");
        EXPECT_EQ(settings.text("NewCDTrack", "unwritten"), "");
        // The settings are cleared, while the engine keeps the hand-over text.
        EXPECT_FALSE(engine.NewCD());
        EXPECT_EQ(engine.NewCDTrack(), c.text);

        tick();
        EXPECT_FALSE(mci->actions().contains("Stop MM")) << "acted on once";
    }
}

TEST_F(MainTickTest, ASkinChangeRequestLoadsTheSkinOnce) {
    settings.save("ChangeSkin", "True");
    tick();
    // The request is cleared once it has been acted on, so the second tick calls nothing.
    EXPECT_EQ(host.calls, QStringList{"LoadSkin"});
    EXPECT_EQ(settings.text("ChangeSkin", ""), "False");
    tick();
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(MainTickTest, DockingPullsTheWindowsOntoTheScreenEdges) {
    // A 1280 x 1024 pixel screen, a 300 x 100 main window, a 245 x 245 playlist.
    const float W = 19200, H = 15360;
    const float mainW = 4500, mainH = 1500, listW = 3675, listH = 3675;
    struct Case {
        TwipsRect main, list;
        float mainLeft, mainTop, listLeft, listTop;
    };
    const Case cases[] = {
        {{1500, 150, mainW, mainH}, {1500, 3000, listW, listH}, 1500, 0, 1500, 3000},
        {{200, 200, mainW, mainH}, {200, 200, listW, listH}, 0, 0, 0, 0},
        {{201, 201, mainW, mainH}, {201, 201, listW, listH}, 201, 201, 201, 201},
        {{W - mainW - 200, H - mainH - 200, mainW, mainH},
         {W - listW - 200, H - listH - 100, listW, listH},
         W - mainW,
         H - mainH,
         W - listW,
         H - listH - 100},
        {{W - mainW - 201, H - mainH - 201, mainW, mainH},
         {W - listW - 201, 5000, listW, listH},
         W - mainW - 201,
         H - mainH - 201,
         W - listW - 201,
         5000},
    };
    settings.save("Docking", "True");
    for (const Case& c : cases) {
        host.main = c.main;
        host.list = c.list;
        tick();
        EXPECT_EQ(host.main.left, c.mainLeft);
        EXPECT_EQ(host.main.top, c.mainTop);
        EXPECT_EQ(host.list.left, c.listLeft);
        EXPECT_EQ(host.list.top, c.listTop);
    }
    // Windows away from the edges are left where they are, not moved to where they were: a
    // move by the user between the reading and the move would be undone.
    host.main = {3000, 3000, mainW, mainH};
    host.list = {3000, 4500, listW, listH};
    // The move counters prove that no move is issued at all, not merely a move to the same place.
    host.mainMoves = host.listMoves = 0;
    tick();
    EXPECT_EQ(host.mainMoves, 0);
    EXPECT_EQ(host.listMoves, 0);

    settings.save("Docking", "False");
    // With docking off, a window 150 twips from the edges stays where it is.
    host.main = {150, 150, mainW, mainH};
    tick();
    EXPECT_EQ(host.main.left, 150);
    EXPECT_EQ(host.main.top, 150);
}

TEST_F(MainTickTest, TheSnapKeepsThePlaylistUnderTheMainWindowAfterDocking) {
    settings.save("Docking", "True");
    settings.save("PlayListSnap", "True");
    host.main = {150, 3000, 4500, 1500};
    // The main window docks to the left at 0. The playlist follows under it at top 3000 + 1500 =
    // 4500 and left 0.
    tick();
    EXPECT_EQ(host.list.left, 0);
    EXPECT_EQ(host.list.top, 4500);
}

} // namespace
