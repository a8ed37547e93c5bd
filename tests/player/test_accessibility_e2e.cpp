// The real player under a screen reader's eyes: accessibility on, its own D-Bus session and
// accessibility bus, and a real AT-SPI client (pyatspi) that finds the transport buttons by
// name and presses them. What they do is heard in the sound the player writes to a WAV file.
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::runTool;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// The Debian Python that python3-pyatspi installs into, whatever else is first on the PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString atspiClient() {
    return QStringLiteral(QUILLON_SOURCE_DIR "/tests/player/atspi_client.py");
}

// Starts the accessibility bus on this test's session bus and gives its address to the clients
// started from here on, so that they use no other session's bus that the shared display names.
QString startAccessibilityBus() {
    int exitCode = -1;
    const QString reply = runTool("gdbus",
                                  {"call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                   "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"},
                                  &exitCode);
    const QRegularExpressionMatch address =
        QRegularExpression(QStringLiteral("'([^']+)'")).match(reply);
    if (exitCode != 0 || !address.hasMatch())
        return {};
    qputenv("AT_SPI_BUS_ADDRESS", address.captured(1).toUtf8());
    return address.captured(1);
}

class AccessibilityEndToEndTest : public ::testing::Test {
protected:
    AccessibilityEndToEndTest() {
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        Settings settings(Settings::shared());
        // A player that has run before, with the time display on.
        settings.save("Run6.0", "1");
        settings.save("ShowTime", "True");
        settings.save("Xpos", "1500");
        settings.save("Ypos", "1500");
        settings.save("CDs Played", "0");
    }
    ~AccessibilityEndToEndTest() override {
        if (player.state() != QProcess::NotRunning) {
            player.kill();
            player.waitForFinished();
        }
    }

    void startPlayer() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        // The player asks the session bus for the accessibility bus, as on a desktop: Qt takes
        // an address given outright before it listens for it.
        environment.remove("AT_SPI_BUS_ADDRESS");
        environment.insert("QUILLON_CD_DEVICE", program.path() + "/demo/quillon-demo.cue");
        environment.insert("QUILLON_AUDIO_SINK", "wavenc ! filesink sync=true location=" + sound());
        player.setProcessEnvironment(environment);
        player.setProcessChannelMode(QProcess::ForwardedChannels);
        player.start(program.path() + "/quillon", {});
        ASSERT_TRUE(player.waitForStarted());
    }

    QString sound() const { return program.path() + "/sound.wav"; }

    // The client's answer; fails the test when the client could not do what it was asked.
    QString client(const QString& command, const QString& name) {
        int exitCode = -1;
        const QString output =
            runTool(kPython, {atspiClient(), command, QString::number(player.processId()), name},
                    &exitCode);
        EXPECT_EQ(exitCode, 0) << command.toStdString() << ' ' << name.toStdString();
        return output.trimmed();
    }

    // Whether sound is being written: the file grows over a little more than a buffer's worth.
    bool soundGrowing() const {
        const qint64 before = QFileInfo(sound()).size();
        QThread::msleep(600);
        return QFileInfo(sound()).size() > before;
    }

    QString setting(const QString& key) const {
        FileSettingsStore store(FileSettingsStore::defaultFolder());
        return Settings(store).text(key, "");
    }

    test::ProgramFolderCopy program;
    QProcess player;
};

TEST_F(AccessibilityEndToEndTest, AScreenReaderFindsAndPressesTheTransportButtons) {
    ASSERT_FALSE(startAccessibilityBus().isEmpty()) << "no accessibility bus";
    startPlayer();
    ASSERT_TRUE(waitUntil([&] { return soundGrowing(); }, 10s)) << "the disc plays at start";

    // The buttons are push buttons named as the user knows them; the display tells its text.
    const QString play = client("describe", "Play");
    EXPECT_TRUE(play.startsWith("push button|Play|")) << play.toStdString();
    EXPECT_TRUE(play.section('|', 3).split(',').contains("Press", Qt::CaseInsensitive))
        << play.toStdString();
    for (const char* name : {"Previous", "Next", "Pause", "Stop", "Eject", "Power"})
        EXPECT_TRUE(client("describe", name).startsWith("push button|")) << name;
    const QString display = client("describe", "Display");
    EXPECT_TRUE(display.section('|', 2).startsWith("Track 1")) << display.toStdString();

    client("press", "Stop");
    EXPECT_TRUE(waitUntil([&] { return !soundGrowing(); }, 5s)) << "Stop stops the disc";

    client("press", "Play");
    EXPECT_TRUE(waitUntil([&] { return soundGrowing(); }, 5s)) << "Play plays it again";
    EXPECT_TRUE(waitUntil([&] { return setting("CDs Played") == "2"; }, 3s))
        << "the start and this Play";

    // The main window's keys still answer with accessibility on: space pauses.
    const QString windowId = test::shownWindowsOf(player.processId()).value(0);
    ASSERT_FALSE(windowId.isEmpty());
    test::pressKeyIn(windowId, "space");
    EXPECT_TRUE(waitUntil([&] { return !soundGrowing(); }, 5s)) << "space pauses";

    // P shows the playlist: its rows are the disc's tracks, and its "Close" closes it.
    const auto playListShown = [] {
        return !test::shownWindowsTitled("Quillon Playlist").isEmpty();
    };
    test::xdotool({"key", "p"});
    ASSERT_TRUE(waitUntil(playListShown, 5s));
    const QStringList rows = client("children", "Playlist").split('\n');
    EXPECT_TRUE(rows.value(0).startsWith("Track 01    ")) << rows.join(", ").toStdString();
    EXPECT_TRUE(client("describe", "Close").startsWith("push button|Close|"));
    client("press", "Close");
    EXPECT_TRUE(waitUntil([&] { return !playListShown(); }, 5s)) << "Close closes the playlist";

    client("press", "Power");
    ASSERT_TRUE(player.waitForFinished(5000)) << "Power ends the program";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
}

} // namespace
