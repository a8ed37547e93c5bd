// The real player program under the private X display: first start, hand-over from a second
// start, safe mode.
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::ProgramFolderCopy;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;

namespace {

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
    }
    void TearDown() override {
        for (QProcess* p : players) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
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

    ProgramFolderCopy program;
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
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(setting("NewCD"), "True");
    EXPECT_EQ(setting("NewCDTrack"), "/music/a song.ogg");
    EXPECT_EQ(setting("Run6.0"), "1");

    // A second start in safe mode writes no track.
    FileSettingsStore store(FileSettingsStore::defaultFolder());
    Settings(store).save("NewCDTrack", "untouched");
    QProcess* safe = startPlayer({"-safe"});
    ASSERT_TRUE(safe->waitForFinished(10000));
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

} // namespace
