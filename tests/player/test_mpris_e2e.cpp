// The real player on the demo disc, on a private session bus, driven by a real media-controls
// client (playerctl, and dbus-send for Quit, which playerctl lacks) as media keys and desktop
// panels drive it.
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDBusConnection>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::runTool;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// A session bus of the test's own, gone with it.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (m_daemon.waitForStarted() && waitUntil([&] { return m_daemon.canReadLine(); }, 5s))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus() {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// Hears the player's Seeked signals on a bus.
class SeekListener : public QObject {
    Q_OBJECT
public:
    explicit SeekListener(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, "seek-listener")) {
        m_bus.connect({}, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player", "Seeked",
                      this, SLOT(seeked(qlonglong)));
    }
    ~SeekListener() override { QDBusConnection::disconnectFromBus("seek-listener"); }
    QList<qlonglong> positions;

private slots:
    void seeked(qlonglong position) { positions << position; }

private:
    QDBusConnection m_bus;
};

QString settingsText(const QString& section) {
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    return Settings(store).text(section, "");
}

// As the options program writes its switches: to the file, beside the running player.
void saveSettingFromOutside(const QString& section, bool value) {
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings(store).saveBoolean(section, value);
}

// A window's place in the screen's stacking order, 0 on top; -1 when it is not there. Without
// a window manager the program's windows are the root window's own children.
qsizetype stackingPlace(const QString& window) {
    const QString id = QStringLiteral("0x%1 ").arg(window.toULongLong(), 0, 16);
    const QStringList lines = runTool("xwininfo", {"-root", "-children"}).split('\n');
    qsizetype place = 0;
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith("0x"))
            continue;
        if (line.trimmed().startsWith(id))
            return place;
        ++place;
    }
    return -1;
}

void raisePlayer() {
    runTool("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.quillon",
                          "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
}

class MprisEndToEndTest : public ::testing::Test {
protected:
    MprisEndToEndTest() {
        qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        Settings settings = Settings::shared();
        settings.save("Run6.0", "1");
        settings.save("CDs Played", "0");
    }
    ~MprisEndToEndTest() override {
        for (QProcess* process : {&follower, &player}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void startPlayer() {
        player.start(program.path() + "/quillon", {});
        ASSERT_TRUE(player.waitForStarted());
    }
    // Waits for the player's name on the bus, so that the client's first asks find it.
    static bool onTheBus() {
        return waitUntil(
            [] {
                return runTool("dbus-send",
                               {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                "string:org.mpris.MediaPlayer2.quillon"})
                    .contains("boolean true");
            },
            5s);
    }
    static QString playerctl(const QStringList& arguments) {
        return runTool("playerctl", QStringList{"-p", "quillon"} + arguments).trimmed();
    }
    static bool statusIs(const QString& status) {
        return waitUntil([&] { return playerctl({"status"}) == status; }, 5s);
    }
    static double position() { return playerctl({"position"}).toDouble(); }

    test::ProgramFolderCopy program;
    QProcess player;
    QProcess follower;
};

// The player on a session bus of the test's own.
class MprisOnABusTest : public MprisEndToEndTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon gave no address";
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    }

    PrivateSessionBus bus;
};

TEST_F(MprisOnABusTest, PlayerctlDrivesThePlayerAsItsButtonsAndTheInterfaceSay) {
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    startPlayer();
    ASSERT_TRUE(onTheBus());

    // The start-up plays the disc: counted once.
    ASSERT_TRUE(statusIs("Playing")) << playerctl({"status"}).toStdString();
    EXPECT_TRUE(waitUntil([] { return settingsText("CDs Played") == "1"; }, 3s));
    // Whatever changes from here on, a listener is told.
    follower.start("playerctl", {"-p", "quillon", "--follow", "status"});
    ASSERT_TRUE(follower.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return follower.canReadLine(); }, 5s));

    EXPECT_EQ(playerctl({"metadata", "title"}), "Morning Light");
    EXPECT_EQ(playerctl({"metadata", "album"}), "Quillon Demo Disc");
    EXPECT_EQ(playerctl({"metadata", "artist"}), "Veskor");
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "1");
    EXPECT_GT(playerctl({"metadata", "mpris:length"}).toLongLong(), 20'000'000);

    // Pause holds the place; Play goes on from it rather than from track 1 as the button
    // would, and is no new start.
    ASSERT_TRUE(waitUntil([] { return position() >= 2; }, 5s));
    playerctl({"pause"});
    EXPECT_TRUE(statusIs("Paused"));
    const double paused = position();
    playerctl({"play"});
    EXPECT_TRUE(statusIs("Playing"));
    EXPECT_GE(position(), paused);
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "1");
    EXPECT_EQ(settingsText("CDs Played"), "1");

    // Play while playing changes nothing; the button would count it.
    playerctl({"play"});
    EXPECT_GE(position(), paused);
    EXPECT_EQ(settingsText("CDs Played"), "1");

    playerctl({"next"});
    EXPECT_TRUE(waitUntil([] { return playerctl({"metadata", "title"}) == "Paper Boats"; }, 5s));
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "2");
    EXPECT_LT(position(), 5);
    // At once, before the player's tick has read the new track.
    playerctl({"previous"});
    EXPECT_TRUE(waitUntil(
        [] {
            return playerctl({"metadata", "title"}) == "Morning Light";
        },
        5s))
        << "Prev within ten seconds of a track's start goes back a track";

    playerctl({"play-pause"});
    EXPECT_TRUE(statusIs("Paused"));
    playerctl({"play-pause"});
    EXPECT_TRUE(statusIs("Playing"));

    // Stop goes back to track 1; Play from there is a start like the button's, and counts.
    playerctl({"next"});
    EXPECT_TRUE(waitUntil([] { return playerctl({"metadata", "xesam:trackNumber"}) == "2"; }, 5s));
    playerctl({"stop"});
    EXPECT_TRUE(statusIs("Stopped"));
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "1");
    playerctl({"play"});
    EXPECT_TRUE(statusIs("Playing"));
    EXPECT_TRUE(waitUntil([] { return settingsText("CDs Played") == "2"; }, 3s));

    QStringList told;
    EXPECT_TRUE(waitUntil(
        [&] {
            told += QString::fromUtf8(follower.readAll()).split('\n', Qt::SkipEmptyParts);
            return told.endsWith("Playing") && told.contains("Stopped");
        },
        3s))
        << told.join(' ').toStdString();
    EXPECT_TRUE(told.contains("Paused")) << told.join(' ').toStdString();

    // Quit is the Power button: the program ends and leaves its place.
    int sent = -1;
    runTool("dbus-send",
            {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.quillon",
             "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Quit"},
            &sent);
    EXPECT_EQ(sent, 0);
    ASSERT_TRUE(player.waitForFinished(5000)) << "Quit ends the program";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_FALSE(settingsText("Xpos").isEmpty());
    int exitCode = 0;
    runTool("playerctl", {"-p", "quillon", "status"}, &exitCode);
    EXPECT_NE(exitCode, 0) << "the name left the bus with the player";
}

// Prev ten seconds or more into a track restarts it: the same track, its time jumped back.
// The round trips to the bus and to the desktop's tray come after the window is on the screen,
// not on the way to it.
TEST_F(MprisOnABusTest, ThePlayerGoesOnTheBusAndInTheTrayAfterItsFirstFrame) {
    qputenv("QUILLON_TRACE_STARTUP", "1");
    startPlayer();
    qunsetenv("QUILLON_TRACE_STARTUP");
    ASSERT_TRUE(onTheBus());
    QString trace;
    ASSERT_TRUE(waitUntil(
        [&] {
            trace += QString::fromUtf8(player.readAllStandardError());
            return trace.contains("media controls published") && trace.contains("icon in tray");
        },
        5s))
        << trace.toStdString();
    const qsizetype painted = trace.indexOf("first paint");
    ASSERT_GE(painted, 0) << trace.toStdString();
    EXPECT_LT(painted, trace.indexOf("media controls published")) << trace.toStdString();
    EXPECT_LT(painted, trace.indexOf("icon in tray")) << trace.toStdString();
}

TEST_F(MprisOnABusTest, RestartingTheTrackIsToldAsASeek) {
    SeekListener listener(bus.address());
    startPlayer();
    ASSERT_TRUE(onTheBus());
    ASSERT_TRUE(statusIs("Playing"));
    ASSERT_TRUE(waitUntil([] { return position() >= 11; }, 20s));
    EXPECT_TRUE(listener.positions.isEmpty()) << "playing on is no jump";

    playerctl({"previous"});
    ASSERT_TRUE(waitUntil([&] { return !listener.positions.isEmpty(); }, 3s));
    EXPECT_LT(listener.positions.first(), 2'000'000);
    EXPECT_EQ(listener.positions.size(), 1);
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "1");
}

// Loop and position as a desktop panel sets them. The loop is the options' repeat switch, kept
// in the settings file and told when the options program changes it; a move plays on from the
// new place, paused or playing as before, and is told by Seeked.
TEST_F(MprisOnABusTest, LoopIsTheRepeatSwitchAndPositionMovesWithinTheTrack) {
    SeekListener listener(bus.address());
    startPlayer();
    ASSERT_TRUE(onTheBus());
    ASSERT_TRUE(statusIs("Playing"));

    EXPECT_EQ(playerctl({"loop"}), "None");
    playerctl({"loop", "Playlist"});
    EXPECT_EQ(settingsText("RepeatDisc"), "True");
    EXPECT_EQ(playerctl({"loop"}), "Playlist");
    playerctl({"loop", "Track"});
    EXPECT_EQ(settingsText("RepeatDisc"), "True") << "one track on repeat is not offered";
    EXPECT_EQ(playerctl({"loop"}), "Playlist");

    follower.start("playerctl", {"-p", "quillon", "--follow", "loop"});
    ASSERT_TRUE(follower.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return follower.canReadLine(); }, 5s));
    saveSettingFromOutside("RepeatDisc", false);
    QStringList told;
    EXPECT_TRUE(waitUntil(
        [&] {
            told += QString::fromUtf8(follower.readAll()).split('\n', Qt::SkipEmptyParts);
            return told.endsWith("None");
        },
        3s))
        << told.join(' ').toStdString();
    EXPECT_EQ(playerctl({"loop"}), "None");

    EXPECT_EQ(playerctl({"metadata", "mpris:length"}).isEmpty(), false);
    playerctl({"position", "10"});
    EXPECT_GE(position(), 10);
    EXPECT_LT(position(), 12);
    ASSERT_TRUE(waitUntil([&] { return !listener.positions.isEmpty(); }, 3s));
    EXPECT_GE(listener.positions.first(), 10'000'000);
    EXPECT_LT(listener.positions.first(), 11'000'000);

    playerctl({"position", "5+"});
    EXPECT_GE(position(), 15);
    EXPECT_LT(position(), 18);
    EXPECT_TRUE(waitUntil([&] { return listener.positions.size() == 2; }, 3s));
    playerctl({"position", "30-"});
    EXPECT_LT(position(), 2) << "back before the start is the start";
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "1");
    EXPECT_EQ(playerctl({"status"}), "Playing");

    playerctl({"pause"});
    ASSERT_TRUE(statusIs("Paused"));
    playerctl({"position", "8"});
    EXPECT_EQ(playerctl({"status"}), "Paused");
    const double moved = position();
    EXPECT_GE(moved, 8);
    EXPECT_LT(moved, 9);
    playerctl({"play"});
    EXPECT_TRUE(statusIs("Playing"));
    EXPECT_GE(position(), 8) << "Play goes on from the place moved to";
    EXPECT_EQ(settingsText("CDs Played"), "1") << "a move is no new start";
}

// Raise brings the main window forward: shown when the player started hidden, and above a
// window of another program that covers it.
TEST_F(MprisOnABusTest, RaiseShowsTheMainWindowAndPutsItOnTop) {
    qputenv("QUILLON_WINDOW_STYLE", "0"); // hidden
    startPlayer();
    qunsetenv("QUILLON_WINDOW_STYLE");
    ASSERT_TRUE(onTheBus());
    ASSERT_TRUE(statusIs("Playing"));
    EXPECT_EQ(test::shownWindowsOf(player.processId()), QStringList{});

    raisePlayer();
    QStringList windows;
    ASSERT_TRUE(waitUntil([&] {
        windows = test::shownWindowsOf(player.processId());
        return !windows.isEmpty();
    }));
    ASSERT_EQ(windows.size(), 1) << "the main window alone";
    const QString main = windows.first();

    QProcess cover;
    cover.start("xmessage", {"-geometry", "600x400+0+0", "cover"});
    ASSERT_TRUE(cover.waitForStarted());
    QString coverWindow;
    ASSERT_TRUE(waitUntil([&] {
        const QStringList found = test::xdotool({"search", "--onlyvisible", "--class", "xmessage"});
        coverWindow = found.value(0);
        return !coverWindow.isEmpty();
    }));
    EXPECT_LT(stackingPlace(coverWindow), stackingPlace(main));

    raisePlayer();
    EXPECT_TRUE(waitUntil([&] { return stackingPlace(main) < stackingPlace(coverWindow); }))
        << "the main window on top";
    EXPECT_EQ(playerctl({"status"}), "Playing") << "Raise touches nothing else";
    cover.kill();
    cover.waitForFinished();
}

// A media file handed over by a second start: the file is the track, Pause and Play hold and
// resume it, and Stop goes back to the disc.
TEST_F(MprisOnABusTest, InMediaModeTheFileIsTheTrack) {
    startPlayer();
    ASSERT_TRUE(onTheBus());
    ASSERT_TRUE(statusIs("Playing"));

    const QString media = program.path() + "/media/some song.ogg";
    test::makeSoundFile(media, 20);
    int exitCode = -1;
    runTool(program.path() + "/quillon", {media}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(waitUntil([] { return playerctl({"metadata", "title"}) == "some song.ogg"; }, 5s));
    EXPECT_TRUE(statusIs("Playing"));
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "");
    EXPECT_TRUE(waitUntil([] { return position() >= 1; }, 5s));

    playerctl({"pause"});
    EXPECT_TRUE(statusIs("Paused")) << "the file itself pauses";
    const double paused = position();
    playerctl({"play"});
    EXPECT_TRUE(statusIs("Playing"));
    EXPECT_GE(position(), paused);
    EXPECT_EQ(playerctl({"metadata", "title"}), "some song.ogg");

    // The file moves as the disc does.
    EXPECT_EQ(playerctl({"metadata", "mpris:length"}).toLongLong() / 1000000, 20);
    playerctl({"position", "12"});
    EXPECT_TRUE(waitUntil([] { return position() >= 12 && position() < 14; }, 3s)) << position();
    EXPECT_TRUE(statusIs("Playing"));

    playerctl({"stop"});
    EXPECT_TRUE(statusIs("Stopped"));
    EXPECT_EQ(playerctl({"metadata", "title"}), "Morning Light") << "back to the disc";
}

// No bus, or one that cannot be reached: the player plays as before and says nothing of it.
TEST_F(MprisEndToEndTest, WithoutASessionBusThePlayerRunsSilently) {
    for (const QByteArray& address : {QByteArray(), QByteArray("unix:path=/nonexistent/bus")}) {
        Settings::shared().save("CDs Played", "0");
        if (address.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        startPlayer();
        EXPECT_TRUE(waitUntil([] { return settingsText("CDs Played") == "1"; }, 5s))
            << address.toStdString();
        EXPECT_EQ(player.state(), QProcess::Running);
        player.kill();
        player.waitForFinished();
        const QString said = QString::fromUtf8(player.readAllStandardError());
        EXPECT_FALSE(said.contains("dbus", Qt::CaseInsensitive)) << said.toStdString();
    }
}

} // namespace

#include "test_mpris_e2e.moc"
