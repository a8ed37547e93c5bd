// The real player program under the private X display: first start, hand-over from a second
// start, safe mode, the repair restart. Its program folder has a blank in its name and a file
// beside it named like the folder's first word, which no start may run instead of ours.
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "skin/SkinScript.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>

using namespace quillon;
using quillon::test::clickAt;
using quillon::test::pressKeyIn;
using quillon::test::ProgramFolderCopy;
using quillon::test::readFile;
using quillon::test::runTool;
using quillon::test::shownWindowsOf;
using quillon::test::shownWindowsTitled;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;
using quillon::test::xdotool;

namespace {

// The running processes of one program file, found by their executable.
QList<qint64> processesOf(const QString& program) {
    QList<qint64> found;
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.fileName().toLongLong(&number);
        if (number && QFileInfo(entry.filePath() + "/exe").symLinkTarget() == target)
            found << pid;
    }
    return found;
}

class PlayerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        // Stand-ins record that the player started them.
        for (const char* name : {"welcome", "qlnopt"}) {
            const QString path = program.path() + "/" + name;
            QFile::remove(path);
            writeExecutable(path, "#!/bin/sh\necho \"$QUILLON_WINDOW_STYLE\" >> \"$0.started\"\n");
        }
        QDir(program.path() + "/Skins/Veskor45").removeRecursively();
        qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
        writeExecutable(decoy, "#!/bin/sh\ntouch \"$0.ran\"\n");
    }
    void TearDown() override {
        for (QProcess* p : players) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
        // Players this test did not start itself (a restart) end with it.
        for (qint64 pid : processesOf(program.path() + "/quillon"))
            ::kill(pid_t(pid), SIGKILL);
        EXPECT_FALSE(QFile::exists(decoy + ".ran")) << "the file beside the program folder ran";
    }
    QProcess* startPlayer(const QStringList& arguments = {}) {
        auto* player = new QProcess;
        player->setProcessChannelMode(QProcess::ForwardedChannels);
        player->start(program.path() + "/quillon", arguments);
        EXPECT_TRUE(player->waitForStarted());
        players << player;
        return player;
    }
    QString setting(const QString& section) {
        FileSettingsStore store(FileSettingsStore::defaultFolder());
        return Settings(store).text(section, "<none>");
    }

    ProgramFolderCopy program{"Quillon dist"};
    const QString decoy = program.parentPath() + "/Quillon";
    QList<QProcess*> players;
};

TEST_F(PlayerProcessTest, FirstStartThenASecondStartHandsOver) {
    startPlayer();
    ASSERT_TRUE(waitUntil([&] { return setting("Run6.0") == "1"; }));
    EXPECT_EQ(setting("Skindirectory"), program.path() + "/Skins/Veskor45/vskcd.txt");
    EXPECT_EQ(readFile(program.path() + "/Skins/Veskor45/skin.bmp"),
              readFile(program.path() + "/skin.bmp"));
    EXPECT_TRUE(waitUntil([&] { return readFile(program.path() + "/welcome.started") == "3\n"; }))
        << "welcome starts once, maximised";
    EXPECT_EQ(setting("Major"), "6");

    // A second start with a media file hands it over and ends; it is not counted.
    QProcess* second = startPlayer({"/music/a song.ogg"});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(setting("NewCD"), "True");
    EXPECT_EQ(setting("NewCDTrack"), "/music/a song.ogg");
    EXPECT_EQ(setting("Run6.0"), "1");

    // A second start in safe mode writes no track.
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings(store).save("NewCDTrack", "untouched");
    QProcess* safe = startPlayer({"-safe"});
    ASSERT_TRUE(safe->waitForFinished(30000));
    EXPECT_EQ(setting("NewCDTrack"), "untouched");
    EXPECT_EQ(players[0]->state(), QProcess::Running) << "the first player runs on";
}

TEST_F(PlayerProcessTest, ALaterStartInSafeModeCountsAndPlaysTheDisc) {
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings settings(store);
    settings.save("Run6.0", "3");
    settings.save("CDs Played", "10");
    settings.save("Skindirectory", program.path() + "/Skins/Orbit/vskcd.txt");
    startPlayer({"-safe"});
    ASSERT_TRUE(waitUntil([&] { return setting("Run6.0") == "4"; }));
    EXPECT_TRUE(waitUntil([&] { return setting("RoundWindowMode") == "False"; }));
    EXPECT_EQ(setting("CDs Played"), "11");
    EXPECT_FALSE(QFile::exists(program.path() + "/welcome.started"));
}

// On a first start the playlist shows at the main window's place; the main window is in front of
// it, so that a new user's first click reaches Play.
TEST_F(PlayerProcessTest, TheFirstClickAfterAFirstStartReachesPlay) {
    QProcess* player = startPlayer();
    ASSERT_TRUE(waitUntil([&] { return setting("CDs Played") == "1"; }));
    ASSERT_TRUE(waitUntil([&] { return shownWindowsOf(player->processId()).size() >= 2; }))
        << "the main window and the playlist";
    const std::optional<SkinScript> script =
        SkinScript::fromFile(program.path() + "/Skins/Veskor45/vskcd.txt");
    ASSERT_TRUE(script);
    const SkinButtonPlacement play = script->button(SkinButton::Play);
    ASSERT_TRUE(play.left && play.top && play.width && play.height);
    // The main window's corner is at 100 twips: 7 pixels.
    const QPoint at(7 + int(*play.left + *play.width / 2), 7 + int(*play.top + *play.height / 2));
    clickAt(at);
    EXPECT_TRUE(waitUntil([&] { return setting("CDs Played") == "2"; }, std::chrono::seconds(3)))
        << "Play was pressed";
}

// A skin whose script is gone: after OK the player selects the default skin and hands over to a
// new player, minimised, which takes the flag and becomes the one a later start hands over to.
TEST_F(PlayerProcessTest, TheRepairRestartBecomesThePlayerALaterStartHandsOverTo) {
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings settings(store);
    settings.save("Run6.0", "1");
    settings.save("Skindirectory", program.path() + "/Skins/Gone/vskcd.txt");
    QProcess* old = startPlayer();
    QStringList box;
    ASSERT_TRUE(waitUntil([&] {
        box = shownWindowsTitled("Error.");
        return !box.isEmpty();
    }));
    pressKeyIn(box.first(), "Return");
    ASSERT_TRUE(old->waitForFinished(30000));
    ASSERT_TRUE(waitUntil([&] { return setting("Run6.0") == "3"; })) << "a new player started";
    EXPECT_EQ(setting("Skindirectory"), program.path() + "/Skins/Veskor45/vskcd.txt");
    EXPECT_EQ(setting("Repair"), "False");
    const QList<qint64> restarted = processesOf(program.path() + "/quillon");
    ASSERT_EQ(restarted.size(), 1);

    QStringList windows;
    ASSERT_TRUE(waitUntil([&] {
        windows = shownWindowsOf(restarted[0]);
        return !windows.isEmpty();
    }));
    // Only the main window shows; the restart asked for it minimised.
    EXPECT_EQ(windows.size(), 1);
    EXPECT_TRUE(
        runTool("xprop", {"-id", windows.first(), "WM_HINTS"}).contains("Initial state is Iconic"));

    QProcess* later = startPlayer({"/music/b song.ogg"});
    ASSERT_TRUE(later->waitForFinished(30000)) << "a later start hands over";
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_EQ(processesOf(program.path() + "/quillon"), restarted);
}

// The restart may still find the old player ending and holding the lock (here a stand-in holds
// it): it goes on as the player, and holds the lock the moment the old one lets it go.
TEST_F(PlayerProcessTest, ARestartOverlappingTheEndingPlayerTakesTheLockWhenItEnds) {
    QProcess ending;
    ending.start(quillon::test::testBinary("hold-instance-lock"), {"quillon"});
    ASSERT_TRUE(ending.waitForReadyRead(10000));
    ASSERT_EQ(ending.readLine().trimmed(), "held");
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings settings(store);
    settings.save("Run6.0", "1");
    settings.saveBoolean("Repair", true);
    QProcess* restarted = startPlayer();
    ASSERT_TRUE(waitUntil([&] { return setting("Run6.0") == "2"; }));
    EXPECT_EQ(setting("Repair"), "False");

    ending.closeWriteChannel();
    ASSERT_TRUE(ending.waitForFinished());
    QProcess* later = startPlayer({"/music/b song.ogg"});
    ASSERT_TRUE(later->waitForFinished(30000)) << "a later start hands over";
    EXPECT_EQ(restarted->state(), QProcess::Running);
}

// After a restart the playlist is hidden and the message takes the keyboard at once; the Return
// that answered the message before it, held a moment, must not answer this one.
TEST_F(PlayerProcessTest, TheImageErrorMessageWaitsForItsOk) {
    const QString broken = program.path() + "/Skins/Broken";
    QDir().mkpath(broken);
    for (const QString& name : QDir(program.path()).entryList({"*.bmp", "vskcd.txt"}, QDir::Files))
        QFile::copy(program.path() + "/" + name, broken + "/" + name);
    QFile::remove(broken + "/skin.bmp");
    writeFile(broken + "/skin.bmp", "not a bitmap");
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings settings(store);
    settings.save("Run6.0", "1");
    settings.save("Skindirectory", broken + "/vskcd.txt");
    struct HeldReturn {
        HeldReturn() { xdotool({"keydown", "Return"}); }
        ~HeldReturn() { xdotool({"keyup", "Return"}); }
    };
    auto held = std::make_unique<HeldReturn>();
    QProcess* old = startPlayer();
    QStringList box;
    ASSERT_TRUE(waitUntil([&] {
        box = shownWindowsTitled("Error.");
        return !box.isEmpty();
    }));
    EXPECT_FALSE(
        waitUntil([&] { return shownWindowsTitled("Error.").isEmpty(); }, std::chrono::seconds(2)))
        << "the message went away by itself";
    EXPECT_EQ(old->state(), QProcess::Running);
    held.reset();
    EXPECT_EQ(old->state(), QProcess::Running) << "letting go of the key is no answer";
    pressKeyIn(box.first(), "Return");
    ASSERT_TRUE(old->waitForFinished(30000));
    EXPECT_TRUE(waitUntil([&] { return setting("Run6.0") == "3"; })) << "restarted";
}

} // namespace
