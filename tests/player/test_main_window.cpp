/*
 * Drives the player's main window with mouse, key, drag-and-drop and accessibility events built
 * here, then checks the engine, the settings, the display text and the playlist. SetUpTestSuite
 * runs once: it points QUILLON_CD_DEVICE at the demo cue sheet and makes one shared folder copy
 * holding a 20-unit sound file. Each test then gets a new window over an in-memory settings store,
 * with the program folder overridden to that copy, the form loaded and time display on. The
 * destructor unloads the disc and destroys the window before clearing the folder override.
 */
#include "platform/ProgramFolder.h"
#include "player/ImageButton.h"
#include "player/frmCD.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/AccessibleControls.h"
#include "tests/support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::readFile;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// Builds the event at local point (2, 2), with its global point from mapToGlobal. The held-buttons
// state is the button itself for a press but NoButton for a release, because after a release
// nothing is held. sendEvent delivers the event at once, so its effects can be checked on the next
// line.
void send(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(2, 2);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press followed by a release. The image buttons act on the release, so a press alone runs
// nothing.
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    send(widget, QEvent::MouseButtonPress, button);
    send(widget, QEvent::MouseButtonRelease, button);
}

// Sends only the KeyPress with no release; the window under test reacts to the press.
void key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Brings an image to one pixel format, so a button's pixmap and a BMP read from disk can be
// compared pixel for pixel.
QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The player's main window on the demo disc, started as the program starts it, in a private
// copy of the program folder whose name has a blank.
class MainWindowTest : public ::testing::Test {
protected:
    // Runs once before any test in the suite. The device variable is set before any window is
    // made.
    static void SetUpTestSuite() {
        qputenv("QUILLON_CD_DEVICE",
                (test::buildProgramFolder() + "/demo/quillon-demo.cue").toUtf8());
        folder = new test::ProgramFolderCopy("Quillon dist");
        test::makeSoundFile(folder->path() + "/media/a.wav", 20);
    }
    static void TearDownTestSuite() { delete folder; }

    // settings is built from store, which works only because store is declared above settings.
    // "Run6.0" is saved before Form_Load so that the load reads it.
    MainWindowTest() : settings(store) {
        platform::ProgramFolder::override(folder->path());
        settings.save("Run6.0", "1");
        window = std::make_unique<frmCD>(frmCD::Environment{settings, [] { return false; }});
        window->Form_Load("");
        window->engine().setShowTime(true);
    }
    // The disc is unloaded while the window still exists, and the folder override is cleared only
    // after the window is gone.
    ~MainWindowTest() override {
        window->engine().UnloadCD();
        window.reset();
        platform::ProgramFolder::override({});
    }
    CDengine& engine() { return window->engine(); }
    QString skinFile(const QString& name) const {
        return folder->path() + "/Skins/Veskor45/" + name;
    }
    // Maintain runs first so Track reflects the position now, not the last tick's. 0 means nothing
    // is playing.
    int16_t trackPlaying() {
        engine().Maintain();
        return engine().CheckIfPlaying() ? engine().Track() : 0;
    }

    static test::ProgramFolderCopy* folder;
    // Must stay declared before settings, which is constructed from it.
    MemorySettingsStore store;
    Settings settings;
    std::unique_ptr<frmCD> window;
};

// The suite's shared copy, set in SetUpTestSuite and deleted in TearDownTestSuite.
test::ProgramFolderCopy* MainWindowTest::folder = nullptr;

// One tick of the 1000 ms timer fills the display. The display text uses "\r\n" line breaks, while
// the label shows the same text with "\n". The tray tooltip is repeated in the label's tooltip
// after "QLN is playing - ".
TEST_F(MainWindowTest, TheTickShowsTheDiscInTheDisplayAndTheTray) {
    EXPECT_TRUE(window->Timer1()->isActive());
    EXPECT_EQ(window->Timer1()->interval(), 1000);
    window->Timer1_Timer();
    const QString text = window->displayText();
    EXPECT_TRUE(text.startsWith("Track 1 Time 0:0")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\nTotal Tracks 4\r\nDisc Time 2:30")) << text.toStdString();
    EXPECT_EQ(window->Label1()->text(), QString(text).replace("\r\n", "\n"));
    EXPECT_TRUE(window->cSysTray1().TooltipText().startsWith("Track: 1 Time: 0:0"));
    EXPECT_EQ(window->Label1()->toolTip(), "QLN is playing - " + window->cSysTray1().TooltipText());
}

// The rows are zero-based, so clicking row 2 plays track 3.
TEST_F(MainWindowTest, ThePlaylistShowsTheTracksAndARowClickPlaysOne) {
    const PlayListRows& rows = window->PlayList().rows();
    ASSERT_EQ(rows.count(), 4);
    EXPECT_EQ(rows.text(0), "Track 01    00:34");
    EXPECT_EQ(rows.text(3), "Track 04    00:41");
    window->PlayList().List1_Click(2);
    EXPECT_EQ(trackPlaying(), 3);
}

TEST_F(MainWindowTest, ButtonsShowTheirPressedImageAndActOnRelease) {
    ImageButton* play = window->button(SkinButton::Play);
    send(play, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(rgb(play->pixmap().toImage()), rgb(QImage(skinFile("play2.bmp"))));
    // Reset to "0" between press and release, so a "1" afterwards proves that the release, not the
    // press, ran Play.
    settings.save("CDs Played", "0");
    send(play, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(rgb(play->pixmap().toImage()), rgb(QImage(skinFile("play1.bmp"))));
    EXPECT_EQ(settings.text("CDs Played", ""), "1") << "the click ran Play";

    window->Timer1_Timer(); // Next and Prev go from the position the tick read
    click(window->button(SkinButton::Next));
    EXPECT_EQ(trackPlaying(), 2);
    window->Timer1_Timer();
    click(window->button(SkinButton::Prev));
    EXPECT_EQ(trackPlaying(), 1);
    click(window->button(SkinButton::Stop));
    EXPECT_EQ(trackPlaying(), 0);
    // Stopping leaves the caption as the bare program name.
    EXPECT_EQ(window->caption(), "Quillon");
}

// What a screen reader finds: every control of both windows named, the transport buttons as
// push buttons with the names the user knows, and their Press doing what a click does.
TEST_F(MainWindowTest, TheControlsOfBothWindowsAreNamedAndTheButtonsPressable) {
    // unnamedControls returns an empty list when every control has an accessible name.
    EXPECT_EQ(test::unnamedControls(window.get()), QStringList());
    EXPECT_EQ(test::unnamedControls(&window->PlayList()), QStringList());
    // SkinButton(i) and SkinButtonNames are indexed alike, so every one of the SkinButtonCount
    // buttons is checked against its own name.
    for (int i = 0; i < SkinButtonCount; ++i) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(window->button(SkinButton(i)));
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), SkinButtonNames[size_t(i)]);
    }
    // A tick first, so the display's accessible description holds the track text.
    window->Timer1_Timer();
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(window->Label1());
    EXPECT_EQ(display->text(QAccessible::Name), "Display");
    EXPECT_TRUE(display->text(QAccessible::Description).startsWith("Track 1 Time 0:0"));

    // Presses through the accessibility action rather than mouse events. The results are polled
    // with waitUntil rather than checked on the next line.
    const auto press = [](QWidget* widget) {
        QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    };
    press(window->button(SkinButton::Next));
    EXPECT_TRUE(test::waitUntil([&] { return trackPlaying() == 2; }));
    press(window->button(SkinButton::Stop));
    EXPECT_TRUE(test::waitUntil([&] { return trackPlaying() == 0; }));
    window->PlayList().show();
    // The playlist's Label1 acts as its Close control.
    press(window->PlayList().Label1());
    EXPECT_TRUE(test::waitUntil([&] { return !window->PlayList().isVisible(); }))
        << "Close closes the playlist";
}

// The fake geiss.scr writes its arguments to the marker file, so the expected "/s\n" means it ran
// with exactly "/s". If the folder path "Quillon dist" were split at its blank, the decoy would
// run instead and write its own path into the marker.
TEST_F(MainWindowTest, TheRightButtonOnPlayStartsTheVisualiser) {
    const QString marker = folder->path() + "/geiss-ran";
    test::writeExecutable(folder->path() + "/geiss.scr",
                          "#!/bin/sh\necho \"$*\" > \"" + marker.toUtf8() + "\"\n");
    // A program named like the folder's first word, beside it.
    const QString decoy = folder->parentPath() + "/Quillon";
    test::writeExecutable(decoy, "#!/bin/sh\necho \"$0 $*\" > \"" + marker.toUtf8() + "\"\n");
    settings.save("Docking", "True");
    click(window->button(SkinButton::Play), Qt::RightButton);
    EXPECT_TRUE(waitUntil([&] { return readFile(marker) == "/s\n"; })) << readFile(marker).data();
    // Starting the visualiser turns Docking from True to False.
    EXPECT_EQ(settings.text("Docking", ""), "False");
    QFile::remove(folder->path() + "/geiss.scr");
    QFile::remove(decoy);
}

// The tick first, since Right steps from the position the tick read: track 1 to 2. The tray's
// MouseDown(2) steps on to 3.
TEST_F(MainWindowTest, KeysTheDisplayAndTheTrayIcon) {
    window->Timer1_Timer();
    key(window.get(), Qt::Key_Right);
    EXPECT_EQ(trackPlaying(), 2);
    window->cSysTray1().MouseDown(2);
    EXPECT_EQ(trackPlaying(), 3);

    key(window.get(), Qt::Key_S);
    // S turns on snapping and puts the playlist directly below the window, at the window's
    // position plus its height.
    EXPECT_EQ(settings.text("PlayListSnap", ""), "True");
    EXPECT_EQ(window->PlayList().pos(), window->pos() + QPoint(0, window->height()));

    EXPECT_FALSE(engine().ReverseTime());
    // A click on the display switches the time to counting down, which the next tick shows as
    // "Remaining".
    click(window->Label1());
    EXPECT_TRUE(engine().ReverseTime());
    window->Timer1_Timer();
    EXPECT_TRUE(window->displayText().startsWith("Remaining 0:"))
        << window->displayText().toStdString();
}

// A list of only remote URLs changes nothing. In a mixed list the local file is played and the
// remote one is skipped.
TEST_F(MainWindowTest, OnlyLocalFilesAreTakenFromADrop) {
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // A drop goes only to the window that took the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
    };
    drop({QUrl("https://example.org/a.wav")});
    EXPECT_FALSE(engine().MediaMode());
    drop({QUrl("https://example.org/b.wav"), QUrl::fromLocalFile(folder->path() + "/media/a.wav")});
    EXPECT_TRUE(engine().MediaMode());
    EXPECT_EQ(engine().NowPlaying(), "a.wav");
    EXPECT_TRUE(engine().CheckFilePlaying());
    // Playing the file stops the disc, so trackPlaying returns 0.
    EXPECT_EQ(trackPlaying(), 0) << "the disc stopped";
    EXPECT_EQ(window->caption(), "Quillon");
    // The playlist's own timer runs while a file plays.
    EXPECT_TRUE(window->PlayList().Timer1()->isActive());

    window->Timer1_Timer();
    EXPECT_EQ(window->displayText(), "a.wav");
    // Stop leaves media mode and brings back the disc's four track rows.
    click(window->button(SkinButton::Stop));
    EXPECT_FALSE(engine().MediaMode());
    EXPECT_FALSE(engine().CheckFilePlaying());
    EXPECT_EQ(window->PlayList().rows().count(), 4) << "the track rows are back";
}

// Runs once with RepeatDisc off and once on. 149000 ms is 2:29, one second before the end of the
// 150-second disc. The format goes to milliseconds for the play command and back to tmsf so that
// Track reads as a track number.
TEST_F(MainWindowTest, AtTheEndOfTheDiscTheTickRepeatsItWhenAsked) {
    for (const char* repeat : {"False", "True"}) {
        settings.save("RepeatDisc", repeat);
        settings.save("CDs Played", "0");
        // A second before the end of the 2:30 disc.
        engine().SetFormat_milliseconds();
        engine().interpreter().send("play cd from 149000", 0);
        engine().SetFormat_tmsf();
        window->Timer1_Timer();
        ASSERT_EQ(engine().Track(), 4);
        ASSERT_TRUE(engine().CheckIfPlaying());
        const bool repeats = QString(repeat) == "True";
        // The caption turning to "Quillon" marks the end of the disc, waited for up to 5 s.
        EXPECT_TRUE(waitUntil([&] { return window->caption() == "Quillon"; }, 5s)) << repeat;
        engine().Maintain();
        EXPECT_EQ(engine().Track(), 1);
        EXPECT_EQ(bool(engine().CheckIfPlaying()), repeats) << repeat;
        // A repeat counts as a new start: 0 becomes 1 only when RepeatDisc is on.
        EXPECT_EQ(settings.text("CDs Played", ""), repeats ? "1" : "0");
        // Cleared so the second round's wait cannot pass on the title left by the first.
        window->setWindowTitle(QString());
    }
}

// Power emits endRequested exactly once, takes the icon out of the tray, stops the disc and hides
// the window.
TEST_F(MainWindowTest, PowerEndsTheProgramAndKeepsItsPlace) {
    int ends = 0;
    QObject::connect(window.get(), &frmCD::endRequested, [&] { ++ends; });
    window->move(40, 30);
    click(window->button(SkinButton::Power));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(window->ended());
    EXPECT_FALSE(window->cSysTray1().InTray());
    // The saved place is 15 times the pixel position moved to: 40 becomes 600 and 30 becomes 450.
    EXPECT_EQ(settings.text("Xpos", ""), "600");
    EXPECT_EQ(settings.text("Ypos", ""), "450");
    EXPECT_EQ(trackPlaying(), 0);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
