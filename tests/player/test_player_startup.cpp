/*
 * Tests the player's start-up sequence against a recording host, an in-memory settings store and a
 * fake command interpreter. Each test checks which host calls, drive commands and settings writes
 * follow from a given command line and saved state. Before each test the fixture builds a fresh
 * engine and pins the program folder to "/opt/quillon", so skin paths are predictable, and it
 * clears the pin after. Most tests call notFirstStart first, which keeps the first-start calls out
 * of the record. Table-driven tests use a fresh store per case but share the host and fake
 * interpreter, so they clear those by hand.
 */
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "player/CDengine.h"
#include "player/PlayerStartup.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/FakeMciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quillon;

namespace {

// Records what the start-up asks of the main window.
class RecordingHost : public StartupHost {
public:
    // Returned by anotherInstanceRunning; set it to true to drive the start down the handover
    // path.
    bool anotherInstance = false;
    bool throwOnLoadSkin = false;
    // Each host call appends its name in call order, with its arguments for placement, caption and
    // external files; tests compare exact slices of this list.
    QStringList calls;

    bool anotherInstanceRunning() override { return anotherInstance; }
    void takeOverWhenOtherEnds() override { calls << "takeOverWhenOtherEnds"; }
    void startWelcome() override { calls << "startWelcome"; }
    void RepairDefaultSkin() override { calls << "RepairDefaultSkin"; }
    void resetRepairCount() override { calls << "resetRepairCount"; }
    void showPlayList() override { calls << "showPlayList"; }
    void placeMainWindow(float left, float top) override {
        // QString::arg on a float gives its shortest form, so 100 prints as "100" and 30.5 as
        // "30.5", which are the strings the tests look for.
        calls << QStringLiteral("place %1 %2").arg(left).arg(top);
    }
    void setCaption(const QString& caption) override { calls << "caption " + caption; }
    void vskAddExternalFile(const QString& path) override { calls << "vskAddExternalFile " + path; }
    void putIconInTray() override { calls << "putIconInTray"; }
    void LoadSkin() override {
        calls << "LoadSkin";
        if (throwOnLoadSkin) {
            // Cleared before the throw, so only the first LoadSkin fails and the retry after the
            // error message returns normally.
            throwOnLoadSkin = false;
            throw std::runtime_error("broken");
        }
    }
    void showMainWindow() override { calls << "showMainWindow"; }
    bool ended() const override { return false; }
};

class PlayerStartupTest : public ::testing::Test {
protected:
    // The store is declared before settings, so it exists before the Settings object that reads
    // and writes it.
    PlayerStartupTest() : settings(store) {}
    void SetUp() override {
        mci = std::make_shared<test::FakeMciInterpreter>();
        engine = std::make_unique<CDengine>(mci);
        platform::ProgramFolder::override("/opt/quillon");
    }
    void TearDown() override { platform::ProgramFolder::override({}); }
    // A player that has started before.
    void notFirstStart() { settings.save("Run6.0", "4"); }
    // A new PlayerStartup is built on each call, so a second run in one test carries over only
    // what the first run saved.
    PlayerStartup::Outcome run(const QString& commandLine) {
        return PlayerStartup(*engine, settings, host).run(commandLine);
    }

    MemorySettingsStore store;
    Settings settings;
    std::shared_ptr<test::FakeMciInterpreter> mci;
    std::unique_ptr<CDengine> engine;
    RecordingHost host;
};

TEST_F(PlayerStartupTest, ASecondStartHandsItsCommandLineOverAndEnds) {
    struct Case {
        QString commandLine;
        std::optional<QString> newCDTrack;
    };
    // A file path or an empty line is written to NewCDTrack as it is, while -safe leaves the key
    // unwritten.
    const Case cases[] = {
        {"/music/some song.ogg", "/music/some song.ogg"},
        {"", ""},
        {"-safe", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new store per case stops a NewCDTrack written by an earlier case from satisfying a
        // later check.
        MemorySettingsStore fresh;
        Settings s(fresh);
        s.save("Run6.0", "4");
        host.anotherInstance = true;
        host.calls.clear();
        mci->clearCalls();
        EXPECT_EQ(PlayerStartup(*engine, s, host).run(c.commandLine),
                  PlayerStartup::Outcome::HandedOver);
        // A handed-over start speaks only through the settings: NewCD and possibly NewCDTrack are
        // set, and the run counter stays put.
        EXPECT_EQ(s.text("NewCD", ""), "True");
        if (c.newCDTrack)
            EXPECT_EQ(s.text("NewCDTrack", "unwritten"), *c.newCDTrack);
        else
            EXPECT_FALSE(fresh.contains("NewCDTrack"));
        EXPECT_EQ(s.text("Run6.0", ""), "4") << "a second start is not counted";
        // Major and Revision are written even on a start that does nothing else.
        EXPECT_EQ(s.text("Major", ""), "6");
        EXPECT_EQ(s.text("Revision", ""), "411");
        EXPECT_TRUE(host.calls.isEmpty());
        EXPECT_TRUE(mci->commands().isEmpty()) << "the running player keeps the drive";
    }
}

TEST_F(PlayerStartupTest, TheRepairRestartGoesOnAsThePlayer) {
    notFirstStart();
    // With Repair set, a start that meets another instance still goes on as the player instead of
    // handing over.
    settings.save("Repair", "True");
    host.anotherInstance = true;
    EXPECT_EQ(run("/music/a.ogg"), PlayerStartup::Outcome::Started);
    // The flag is taken at once (set to "False") and passed on to the engine.
    EXPECT_EQ(settings.text("Repair", ""), "False");
    EXPECT_TRUE(engine->Repair());
    // Unlike a handover, this start is counted, so 4 becomes 5.
    EXPECT_EQ(settings.text("Run6.0", ""), "5");
    EXPECT_EQ(host.calls.value(0), "takeOverWhenOtherEnds") << "before anything else is done";
    EXPECT_TRUE(host.calls.contains("LoadSkin"));
}

// The restart may find the old player already gone; it still takes the flag, which would
// otherwise turn the next ordinary second start into a second player.
TEST_F(PlayerStartupTest, ARestartThatFindsNoOtherPlayerStillTakesTheRepairFlag) {
    notFirstStart();
    settings.save("Repair", "True");
    EXPECT_EQ(run(""), PlayerStartup::Outcome::Started);
    EXPECT_EQ(settings.text("Repair", ""), "False");
    EXPECT_FALSE(host.calls.contains("takeOverWhenOtherEnds"));

    // With the flag taken, the next start that meets another instance hands over again.
    host.anotherInstance = true;
    EXPECT_EQ(run("/music/b.ogg"), PlayerStartup::Outcome::HandedOver);
}

TEST_F(PlayerStartupTest, TheFirstStartLaysOutTheDefaultSkinAndShowsThePlaylist) {
    // With no Run6.0 in the store this is the first start, which writes "1".
    EXPECT_EQ(run(""), PlayerStartup::Outcome::Started);
    EXPECT_EQ(settings.text("Skindirectory", ""), "/opt/quillon/Skins/Veskor45/vskcd.txt");
    EXPECT_EQ(engine->SkinDir(), "/opt/quillon/Skins/Veskor45/vskcd.txt");
    EXPECT_EQ(settings.text("Run6.0", ""), "1");
    // resetRepairCount comes twice, around the default skin repair and the playlist. With no saved
    // position the window goes to 100, 100, and the caption is empty.
    EXPECT_EQ(host.calls.mid(0, 5),
              (QStringList{"startWelcome", "resetRepairCount", "RepairDefaultSkin", "showPlayList",
                           "resetRepairCount"}));
    EXPECT_EQ(host.calls.mid(5),
              (QStringList{"place 100 100", "caption ", "putIconInTray", "LoadSkin"}));
}

TEST_F(PlayerStartupTest, TheCommandLineChoosesWhatPlays) {
    struct Case {
        QString commandLine;
        QStringList commandsAfterOpening;
        QString handedToPlaylist;
        QString cdsPlayed;
        bool safeMode;
    };
    const QStringList cdMode = {"Stop MM", "Close MM", "play cd"};
    // The ".cda" lines seek to the number in the name (Track05 to 5, Track12 to 12) and leave CDs
    // Played at 7. "-safe", "ab" and an empty line play the disc and raise the count from 7 to 8.
    // A drive root or a media file goes to the playlist and only stops the disc.
    const Case cases[] = {
        {"D:\\Track05.cda",
         {"Stop MM", "Close MM", "play cd", "stop cd wait", "seek cd to  5", "play cd"},
         {},
         "7",
         false},
        {"E:\\Track12.cda",
         {"Stop MM", "Close MM", "play cd", "stop cd wait", "seek cd to  12", "play cd"},
         {},
         "7",
         false},
        {"-safe", cdMode, {}, "8", true},
        {"ab", cdMode, {}, "8", false},
        {"", cdMode, {}, "8", false},
        {"D:\\", {"stop cd wait"}, "D:\\", "7", false},
        {"/music/my song.ogg", {"stop cd wait"}, "/music/my song.ogg", "7", false},
    };
    for (const Case& c : cases) {
        MemorySettingsStore fresh;
        Settings s(fresh);
        s.save("Run6.0", "4");
        // The count starts at 7, so each case shows whether the start added one.
        s.save("CDs Played", "7");
        host.calls.clear();
        mci->clearCalls();
        PlayerStartup(*engine, s, host).run(c.commandLine);
        // These three commands open the drive on every start, whatever the command line.
        const QStringList opening = {"close all", "open cdaudio alias cd wait shareable",
                                     "set cd time format tmsf wait"};
        EXPECT_EQ(mci->commands().mid(0, 3), opening) << c.commandLine.toStdString();
        EXPECT_EQ(mci->commands().mid(3), c.commandsAfterOpening) << c.commandLine.toStdString();
        EXPECT_EQ(host.calls.contains("vskAddExternalFile " + c.handedToPlaylist),
                  !c.handedToPlaylist.isEmpty());
        EXPECT_EQ(s.text("CDs Played", ""), c.cdsPlayed) << c.commandLine.toStdString();
        EXPECT_EQ(engine->SafeMode(), c.safeMode);
        // opensMediaFile is true for exactly the lines that are handed to the playlist.
        EXPECT_EQ(PlayerStartup::opensMediaFile(c.commandLine), !c.handedToPlaylist.isEmpty())
            << c.commandLine.toStdString();
    }
}

TEST_F(PlayerStartupTest, PlacesTheWindowAndReadsTheDisplaySwitch) {
    notFirstStart();
    settings.save("Xpos", "1500");
    settings.save("Ypos", "30.5");
    settings.save("ShowTime", "true");
    run("");
    // Saved positions reach placeMainWindow unchanged, fractions included.
    EXPECT_TRUE(host.calls.contains("place 1500 30.5"));
    // A lower-case "true" still turns the time display on.
    EXPECT_TRUE(engine->ShowTime());
    EXPECT_EQ(engine->Version(), "6.0");
}

TEST_F(PlayerStartupTest, ARebuiltWindowDoesNotReplayTheCommandLine) {
    notFirstStart();
    settings.save("Refresh", "True");
    run("/music/a.ogg");
    // The Refresh flag is taken, and the start plays the disc instead of opening the file.
    EXPECT_EQ(settings.text("Refresh", ""), "False");
    EXPECT_FALSE(host.calls.contains("vskAddExternalFile /music/a.ogg"));
    EXPECT_TRUE(mci->commands().contains("play cd"));
}

TEST_F(PlayerStartupTest, AnErrorLateInTheStartIsShownAndTheSkinLoadedAgain) {
    notFirstStart();
    // Only the first LoadSkin throws, which is late in the start.
    host.throwOnLoadSkin = true;
    QList<platform::MessageBox::Request> shown;
    // Captures each message request and answers Ok, so no real dialog blocks the test.
    platform::MessageBox::setHandler([&](const platform::MessageBox::Request& r) {
        shown << r;
        return platform::MessageBox::Answer::Ok;
    });
    run("");
    platform::MessageBox::setHandler({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "Severe Error");
    EXPECT_TRUE(shown[0].text.startsWith("Oops! An error! Something happened, please email "));
    EXPECT_TRUE(shown[0].text.endsWith(" with problem details."));
    EXPECT_EQ(shown[0].icon, platform::MessageBox::Icon::Critical);
    // After the throwing LoadSkin and the error message, the start still puts the icon in the tray
    // and shows the window, then loads the skin once more.
    EXPECT_EQ(host.calls.mid(host.calls.size() - 4),
              (QStringList{"LoadSkin", "putIconInTray", "showMainWindow", "LoadSkin"}));
}

} // namespace
