// The player under the private X display on an Enhanced CD (music first, a data track last) with
// "RepeatDisc" on: the play-through stops before the data track and starts again at track 1.
#include "platform/ProgramFolder.h"
#include "player/PlayerApplication.h"
#include "player/frmCD.h"
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/platform/MciTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

TEST(EnhancedCdEndToEndTest, AfterTheLastAudioTrackTheDiscStartsAgain) {
    test::ProgramFolderCopy program;
    QTemporaryDir dir;
    // Two audio entries come first and one data entry last, which gives the Enhanced CD layout.
    const QString cue = test::writeDiscImage(dir, {{true, 150}, {true, 150}, {false, 300}});
    qputenv("QUILLON_CD_DEVICE", cue.toUtf8());
    Settings settings = Settings::shared();
    // Removing the settings folder before the saves means no value stored by an earlier run
    // reaches the player.
    QDir(FileSettingsStore::defaultFolder()).removeRecursively();
    settings.save("Run6.0", "1");
    settings.save("ShowTime", "True");
    settings.save("RepeatDisc", "True");
    // The count starts at 0. The wait below for "2" needs two increments, the second coming from
    // the repeat at the end of the disc.
    settings.save("CDs Played", "0");

    // The player reads its program folder from the copy. The override is cleared only after the
    // block, once the application has been destroyed.
    platform::ProgramFolder::override(program.path());
    {
        PlayerApplication application(settings, QString());
        ASSERT_TRUE(application.start());
        frmCD& window = *application.mainWindow();
        ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
        // Reaching track 2 shows that play has moved past track 1. The timeout is longer than the
        // default wait.
        ASSERT_TRUE(waitUntil([&] { return window.displayText().startsWith("Track 2 "); }, 5s))
            << window.displayText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return settings.text("CDs Played", "") == "2"; }, 6s))
            << "the tick ran Play again at the end of the disc";
        EXPECT_TRUE(waitUntil([&] { return window.displayText().startsWith("Track 1 "); }, 3s))
            << window.displayText().toStdString();
        EXPECT_TRUE(window.engine().CheckIfPlaying());
        // The disc is unloaded through the window's engine while the application still exists,
        // before the block ends.
        window.engine().UnloadCD();
    }
    platform::ProgramFolder::override({});
}

} // namespace
