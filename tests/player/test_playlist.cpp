/*
 * Tests the playlist window against a real engine playing short generated sound files, with a
 * recording host standing in for the main window. The suite makes the files once in a shared
 * temporary folder. Each test gets its own in-memory settings, engine, tray, host and actions,
 * which are wired into the playlist through setMainWindow. Helpers read the visible row texts, the
 * current row and whether the list's timer is running; that timer's polls move playback from one
 * entry to the next. The destructor unloads the engine so that no file plays on into the next
 * test.
 */
#include "platform/SysTray.h"
#include "platform/mci/MciInterpreter.h"
#include "player/CDengine.h"
#include "player/PlayerActions.h"
#include "player/frmPlayList.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/RecordingPlayerHost.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::waitUntil;

namespace {

void keyClick(QWidget* widget, int key) {
    // Sends only the press, with no release, so a key-down handler sees exactly one key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

void leftClick(QWidget* widget) {
    // A press and a release at 2, 2 inside the widget are enough to count as a left click for a
    // label.
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Sound files made with GStreamer, played through the real command interpreter (into a fake
// sink that keeps real time).
class PlayListTest : public ::testing::Test {
protected:
    // Made once for the whole suite: three files of 0.6 seconds that end during a test, and one of
    // 20 seconds that outlasts it.
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        makeFile("a song.wav", 0.6);
        makeFile("b.wav", 0.6);
        makeFile("c.wav", 0.6);
        makeFile("long.wav", 20);
    }
    static void TearDownTestSuite() { delete folder; }
    static void makeFile(const QString& name, double seconds) {
        test::makeSoundFile(file(name), seconds);
    }
    static QString file(const QString& name) { return folder->path() + "/" + name; }

    // Members are declared in dependency order, so actions and list are built after the engine,
    // settings and host they use.
    PlayListTest() : settings(store) { list.setMainWindow(engine, tray, host, actions); }
    ~PlayListTest() override { engine.UnloadCD(); }

    QStringList rows() const {
        QStringList texts;
        for (int i = 0; i < list.rows().count(); ++i)
            texts << list.rows().text(i);
        return texts;
    }
    int selected() const { return list.rows().currentRow(); }
    // Whether the list's poll timer is running; it stops once nothing is left to play.
    bool polling() const { return list.Timer1()->isActive(); }

    static QTemporaryDir* folder;
    MemorySettingsStore store;
    Settings settings;
    CDengine engine;
    platform::SysTray tray;
    test::RecordingPlayerHost host;
    PlayerActions actions{engine, settings, host};
    frmPlayList list{settings};
};

QTemporaryDir* PlayListTest::folder = nullptr;

TEST_F(PlayListTest, ThreeFilesDroppedInCDModePlayOneAfterAnother) {
    // Dropping files while in CD mode switches to media mode and starts the first file at once.
    list.Form_OLEDragDrop({file("a song.wav"), file("b.wav"), file("c.wav")});
    EXPECT_EQ(rows(), (QStringList{"a song.wav", "b.wav", "c.wav"}));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(engine.NowPlaying(), "a song.wav");
    EXPECT_TRUE(engine.CheckFilePlaying());
    EXPECT_TRUE(engine.MediaMode());
    EXPECT_EQ(tray.TooltipText(), "Veskor QLN");
    EXPECT_TRUE(polling());

    // The timer moves on to b.wav when the short first file ends.
    ASSERT_TRUE(waitUntil([&] { return engine.NowPlaying() == "b.wav"; }));
    EXPECT_EQ(selected(), 1);
    // currentEntry runs one ahead of the selected row: row 1 gives 2. After the last file ends it
    // stands at 4, past the three entries.
    EXPECT_EQ(list.currentEntry(), 2);
    ASSERT_TRUE(waitUntil([&] { return engine.NowPlaying() == "c.wav"; }));
    EXPECT_EQ(selected(), 2);
    ASSERT_TRUE(waitUntil([&] { return !polling(); })) << "the timer stops after the last file";
    EXPECT_TRUE(engine.MediaMode());
    EXPECT_EQ(engine.NowPlaying(), "c.wav");
    EXPECT_EQ(list.currentEntry(), 4);
}

TEST_F(PlayListTest, FilesDroppedWhilePlayingAreAppended) {
    list.Form_OLEDragDrop({file("long.wav")});
    // A drop during playback only appends rows and entries; the playing file and the selection
    // stay.
    list.Form_OLEDragDrop({file("b.wav"), file("c.wav")});
    EXPECT_EQ(rows(), (QStringList{"long.wav", "b.wav", "c.wav"}));
    EXPECT_EQ(list.entries().size(), 3);
    // ShortPath of an ordinary temporary path is the full path itself.
    EXPECT_EQ(list.entries()[2].ShortPath, file("c.wav"));
    EXPECT_EQ(engine.NowPlaying(), "long.wav");
    EXPECT_TRUE(engine.CheckFilePlaying()) << "the file playing goes on";
    EXPECT_EQ(selected(), 0);
    // When the first name in a drop is empty, the whole drop is ignored, the valid second name
    // included.
    list.Form_OLEDragDrop({"", file("a song.wav")});
    EXPECT_EQ(rows().size(), 3) << "a drop whose first name is empty does nothing";
}

TEST_F(PlayListTest, NextPlaysTheFollowingEntryAndTheLastOneAgain) {
    list.Form_OLEDragDrop({file("long.wav"), file("b.wav"), file("long.wav")});
    // Selected in the list as the user does.
    list.List1()->setCurrentIndex(list.rows().index(1));
    // NextTrack plays the row after the selected one: row 2, entry 3.
    list.NextTrack();
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(list.currentEntry(), 3);
    EXPECT_TRUE(engine.CheckFilePlaying());
    engine.FileStop();
    // On the last row, NextTrack plays that row again instead of wrapping around.
    list.NextTrack();
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(engine.CheckFilePlaying()) << "the last entry starts again";
    EXPECT_EQ(engine.NowPlaying(), "long.wav");

    list.rows().clear();
    engine.FileStop();
    // With no rows left, NextTrack starts nothing.
    list.NextTrack();
    EXPECT_FALSE(engine.CheckFilePlaying()) << "no rows, nothing plays";
}

TEST_F(PlayListTest, DeleteClearsTheRowsButTheFilePlaysOnUntilItEnds) {
    list.Form_OLEDragDrop({file("a song.wav"), file("b.wav")});
    // Delete in media mode clears the rows but keeps the entries, and the playing file goes on.
    keyClick(list.List1(), Qt::Key_Delete);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(list.entries().size(), 2);
    EXPECT_TRUE(engine.CheckFilePlaying());
    ASSERT_TRUE(waitUntil([&] { return !polling(); }));
    // Once the first file ends there is no row to move to, so polling stops on a song.
    EXPECT_EQ(engine.NowPlaying(), "a song.wav") << "b is no row any more";
}

TEST_F(PlayListTest, DeleteInCDModeKeepsTheTrackRows) {
    list.rows().append("Track 01    00:34");
    list.rows().append("Track 02    00:52");
    // In CD mode Delete leaves the track rows alone.
    keyClick(list.List1(), Qt::Key_Delete);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(PlayListTest, TheModeKeySwitchesBothWays) {
    // An earlier list left its current entry at 3, past the end of the list dropped below.
    list.Form_OLEDragDrop({file("long.wav"), file("b.wav"), file("c.wav")});
    // Two NextTracks from row 0 leave currentEntry at 3, one past the two-file list dropped below.
    list.NextTrack();
    list.NextTrack();
    ASSERT_EQ(list.currentEntry(), 3);
    // This first M leaves media mode; the second, after the track rows are added, comes back to it
    // with an empty list and no host calls.
    keyClick(list.List1(), Qt::Key_M);
    host.calls.clear();
    list.rows().append("Track 01    00:34");
    list.rows().append("Track 02    00:52");
    keyClick(list.List1(), Qt::Key_M);
    EXPECT_TRUE(engine.MediaMode());
    EXPECT_EQ(host.caption, "Quillon");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());

    // Despite the entry left at 3, the new drop appends to the empty list and the first poll plays
    // row 0.
    list.Form_OLEDragDrop({file("long.wav"), file("b.wav")});
    EXPECT_EQ(rows().size(), 2) << "appended to the empty media list";
    ASSERT_TRUE(waitUntil([&] { return engine.CheckFilePlaying(); }))
        << "the first poll starts the first file";
    EXPECT_EQ(engine.NowPlaying(), "long.wav");
    EXPECT_EQ(selected(), 0);
    // Leaving media mode stops the file, clears the rows, stops the timer and asks the host for
    // one playlist update.
    keyClick(list.List1(), Qt::Key_M);
    EXPECT_FALSE(engine.MediaMode());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(engine.CheckFilePlaying());
    EXPECT_EQ(host.calls, QStringList{"UpdatePlayList"});
    EXPECT_FALSE(polling());
}

TEST_F(PlayListTest, ARowClickInMediaModePlaysThatEntry) {
    list.Form_OLEDragDrop({file("long.wav"), file("b.wav"), file("c.wav")});
    // The click plays entry 3 but leaves the selection where it was.
    list.List1_Click(2);
    EXPECT_EQ(engine.NowPlaying(), "c.wav");
    EXPECT_EQ(list.currentEntry(), 3);
    EXPECT_EQ(selected(), 0) << "the selection is the user's click, not ours";
}

TEST_F(PlayListTest, KeysRGAndS) {
    // The list top of 6000 checked below is 4500 plus 1500 from these numbers, and its left of
    // 3000 is taken as it is.
    host.main = {3000, 4500, 4500, 1500};
    keyClick(list.List1(), Qt::Key_R);
    // R sets the ChangeSkin flag, and G asks the host to start a program.
    EXPECT_EQ(settings.text("ChangeSkin", ""), "True");
    keyClick(list.List1(), Qt::Key_G);
    EXPECT_EQ(host.calls, QStringList{"start sndvol32.exe /record"});
    settings.save("PlayListSnap", "False");
    keyClick(list.List1(), Qt::Key_S);
    EXPECT_EQ(host.list.left, 3000);
    EXPECT_EQ(host.list.top, 6000);
    EXPECT_EQ(settings.text("PlayListSnap", ""), "False") << "the switch is not changed here";
}

// The list is made when the window first shows: until then the rows, the selected row, the
// list's place and its colours wait for it, and then it shows them all.
TEST_F(PlayListTest, AListMadeWhenTheWindowShowsShowsWhatWasSetBefore) {
    list.rows().append("Track 01    00:34", "Overture");
    list.rows().append("Track 02    00:52");
    list.rows().setCurrentRow(1);
    list.setListPlace({20, 30, 150, 90});
    list.setListColours(QColor(1, 2, 3), QColor(4, 5, 6));
    // The view is made when the window first shows, so rows, selection, place and colours set
    // earlier are held until then.
    EXPECT_EQ(list.findChild<QListView*>(), nullptr) << "a hidden playlist makes no list";

    list.show();
    auto* view = list.findChild<QListView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(20, 30, 150, 90));
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(1, 2, 3));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(4, 5, 6));
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), "Track 01    00:34");
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::ToolTipRole).toString(), "Overture");
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(1));

    // A row the user moves to in the view becomes the list's current row.
    keyClick(view, Qt::Key_Up);
    EXPECT_EQ(selected(), 0) << "a row the user selects in the list is the current row";
    list.rows().append("Track 03    01:10");
    EXPECT_EQ(view->model()->rowCount(), 3) << "rows added later show at once";
    list.Form_Load();
    // Unloading empties the rows and moves the view back to its default place.
    list.Form_Unload();
    EXPECT_EQ(view->model()->rowCount(), 0);
    EXPECT_EQ(view->geometry(), QRect(50, 103, 145, 100)) << "back at a new window's place";
}

TEST_F(PlayListTest, TheCloseLabelHidesTheWindowAndKeepsItsPlace) {
    list.show();
    // The saved positions 600 and 450 are 15 times this pixel position of 40, 30.
    list.move(40, 30);
    engine.setPlayListVisible(true);
    leftClick(list.Label1());
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(engine.PlayListVisible());
    EXPECT_EQ(settings.text("PlayListXpos", ""), "600");
    EXPECT_EQ(settings.text("PlayListYpos", ""), "450");
}

} // namespace
