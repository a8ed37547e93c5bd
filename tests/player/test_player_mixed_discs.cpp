// The player's main window on discs that are not plain audio from track 1: the track rows, a
// data track chosen on purpose, stepping through a disc whose first track is number 4, and the
// disc titles beside the rows.
#include "platform/ProgramFolder.h"
#include "player/frmCD.h"
#include "player/frmPlayList.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/platform/MciTestSupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::ImageTrack;

namespace {

class PlayerMixedDiscTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder = new test::ProgramFolderCopy; }
    static void TearDownTestSuite() { delete folder; }

    PlayerMixedDiscTest() : settings(store) {
        platform::ProgramFolder::override(folder->path());
        settings.save("Run6.0", "1");
    }
    ~PlayerMixedDiscTest() override {
        if (window)
            window->engine().UnloadCD();
        window.reset();
        platform::ProgramFolder::override({});
    }
    // Starts the player on the disc as the program starts it: the disc plays.
    void start(const QList<ImageTrack>& tracks, int firstTrack = 1) {
        startOn(test::writeDiscImage(dir, tracks, firstTrack));
    }
    void startOn(const QString& cue) {
        qputenv("QUILLON_CD_DEVICE", cue.toUtf8());
        window = std::make_unique<frmCD>(frmCD::Environment{settings, [] { return false; }});
        window->Form_Load("");
    }
    CDengine& engine() { return window->engine(); }
    QStringList rows() {
        QStringList texts;
        const PlayListRows& list = window->PlayList().rows();
        for (int i = 0; i < list.count(); ++i)
            texts << list.text(i);
        return texts;
    }
    QStringList toolTips() {
        QStringList texts;
        const PlayListRows& list = window->PlayList().rows();
        for (int i = 0; i < list.count(); ++i)
            texts << list.toolTip(i);
        return texts;
    }
    // The track playing, 0 when the disc is not playing.
    int16_t trackPlaying() {
        engine().Maintain();
        return engine().CheckIfPlaying() ? engine().Track() : 0;
    }
    void next() {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &right);
    }

    static test::ProgramFolderCopy* folder;
    QTemporaryDir dir;
    MemorySettingsStore store;
    Settings settings;
    std::unique_ptr<frmCD> window;
};

test::ProgramFolderCopy* PlayerMixedDiscTest::folder = nullptr;

TEST_F(PlayerMixedDiscTest, ADataTrackChosenOnPurposePlaysNothing) {
    start({{true, 150}, {true, 150}, {false, 150}}); // an Enhanced CD
    EXPECT_EQ(trackPlaying(), 1);
    EXPECT_EQ(rows(), QStringList({"Track 01    00:02", "Track 02    00:02", "Track 03    00:02"}))
        << "every track has its row, the data track too";

    window->PlayList().List1_Click(2);
    EXPECT_EQ(trackPlaying(), 0) << "the data track's row";
    EXPECT_EQ(engine().Track(), 3);
    next();
    EXPECT_EQ(trackPlaying(), 1) << "Next from the last track goes to track 1";

    engine().PlayTrack(2);
    ASSERT_EQ(trackPlaying(), 2); // Next steps from the position the tick last read
    next();
    EXPECT_EQ(trackPlaying(), 0) << "Next onto the data track";
    window->Timer1_Timer(); // the end-of-disc rule sees the last track, not playing
    EXPECT_EQ(window->caption(), "Quillon");
    engine().Maintain();
    EXPECT_EQ(engine().Track(), 1) << "stopped at track 1";
    EXPECT_FALSE(engine().CheckIfPlaying());
}

TEST_F(PlayerMixedDiscTest, AMixedModeDiscPlaysFromItsFirstAudioTrack) {
    start({{false, 150}, {true, 150}, {true, 150}});
    EXPECT_EQ(trackPlaying(), 2);
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(PlayerMixedDiscTest, ADiscFromTrack4ListsPlaysAndSteps) {
    start({{true, 150}, {true, 75}}, 4);
    EXPECT_EQ(rows(), QStringList({"Track 01    00:02", "Track 02    00:01"}));
    EXPECT_EQ(toolTips(), QStringList({"", ""})) << "no CD-Text";
    EXPECT_EQ(trackPlaying(), 1);
    next();
    EXPECT_EQ(trackPlaying(), 2);
    next();
    EXPECT_EQ(trackPlaying(), 1) << "from the last track back to the first";
    window->PlayList().List1_Click(1);
    EXPECT_EQ(trackPlaying(), 2);
}

// The rows' texts stay as they are; the disc's CD-Text titles have room in their tooltips.
TEST_F(PlayerMixedDiscTest, TrackRowsShowTheDiscsTitlesInTheirTooltips) {
    startOn(test::makeDiscImage(dir, "2,1"));
    EXPECT_EQ(rows(), QStringList({"Track 01    00:02", "Track 02    00:01"}));
    EXPECT_EQ(toolTips(), QStringList({"Morning Light", "Paper Boats"}));
}

} // namespace
