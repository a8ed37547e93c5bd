#include "platform/ProgramFolder.h"
#include "tests/support/TestSupport.h"
#include "welcome/Form1.h"

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using quillon::platform::ProgramFolder;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;
using quillon::welcome::Form1;

namespace {

// Found by the object name the form gives its label, so renaming the label there breaks every
// lookup here.
QLabel* text1(Form1& form) {
    return form.findChild<QLabel*>("Text1");
}
// The name is "Timer1" for the pattern timer or "Timer2" for the slogan timer, as the form names
// them.
QTimer* timer(Form1& form, const char* name) {
    return form.findChild<QTimer*>(name);
}

// The test is the clock: each call is one tick of the slogan timer.
void tickTo(Form1& form, int& ticks, int target) {
    // ticks carries the count across calls, so after reaching 3 a target of 4 adds one tick; a
    // target at or below the count does nothing.
    while (ticks < target) {
        form.Timer2_Timer();
        ++ticks;
    }
}

// The constructor's callback stands in for starting the optimizer, so starts counts the starts
// without running any program.
TEST(Form1Test, TheSlogansTheOptimizerAndTheEndKeepToTheTicks) {
    int starts = 0;
    Form1 form([&] { ++starts; });
    int ended = 0;
    QObject::connect(&form, &Form1::ended, [&] { ++ended; });
    // No event loop runs in this test, so the started timers never fire and only tickTo moves the
    // timeline.
    form.Form_Load();
    ASSERT_TRUE(form.isVisible());
    ASSERT_TRUE(timer(form, "Timer1")->isActive());
    ASSERT_TRUE(timer(form, "Timer2")->isActive());

    int ticks = 0;
    tickTo(form, ticks, 3);
    EXPECT_FALSE(text1(form)->isVisible());
    tickTo(form, ticks, 4);
    EXPECT_TRUE(text1(form)->isVisible());
    EXPECT_EQ(text1(form)->text(), "Welcome to Veskor \nQLN 6\n");
    tickTo(form, ticks, 10);
    EXPECT_EQ(text1(form)->text(), "Veskor QLN Is The Coolest CD Player On Earth");
    tickTo(form, ticks, 30);
    EXPECT_EQ(text1(form)->text(), "Complete Transparency Support");
    tickTo(form, ticks, 70);
    EXPECT_EQ(starts, 0);
    // The start comes on tick 71 exactly: none after 70 ticks, one after 71, still one after 74.
    tickTo(form, ticks, 71);
    EXPECT_EQ(starts, 1);
    tickTo(form, ticks, 74);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ended, 0);
    // Tick 75 is the end step: the form closes itself, and its close event stops both timers and
    // emits ended once.
    tickTo(form, ticks, 75);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer(form, "Timer1")->isActive());
    EXPECT_FALSE(timer(form, "Timer2")->isActive());
}

// A screen reader knows the splash by its title and reads each slogan as the text box shows it.
TEST(Form1Test, AScreenReaderReadsTheWindowAndEachSlogan) {
    Form1 form([] {});
    form.Form_Load();
    // With no name set on the label, its accessible name is its text, so the name must follow each
    // new slogan.
    const auto name = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(&form), "Welcome");
    int ticks = 0;
    tickTo(form, ticks, 4);
    EXPECT_EQ(name(text1(form)), text1(form)->text());
    const QString first = text1(form)->text();
    tickTo(form, ticks, 10);
    // The slogan must really change between ticks 4 and 10, or the check after it would only
    // repeat the one before.
    ASSERT_NE(text1(form)->text(), first);
    EXPECT_EQ(name(text1(form)), text1(form)->text());
    form.close();
}

TEST(Form1Test, ClosingAtAnyTimeEndsTheProgram) {
    Form1 form([] {});
    int ended = 0;
    QObject::connect(&form, &Form1::ended, [&] { ++ended; });
    form.Form_Load();
    int ticks = 0;
    // Tick 20 is halfway through the slogans, well before the end step.
    tickTo(form, ticks, 20);
    form.close();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer(form, "Timer1")->isActive());
    EXPECT_FALSE(timer(form, "Timer2")->isActive());
}

TEST(Form1Test, ClosingWhileAPassLetsEventsThroughStopsThePass) {
    Form1 form([] {});
    int ended = 0;
    QObject::connect(&form, &Form1::ended, [&] { ++ended; });
    form.show();
    // Delivered by the events that the pass lets through before its first cell.
    QTimer::singleShot(0, &form, &Form1::close);
    // The pass's callback runs processEvents before painting any cell, which delivers the queued
    // close; closeEvent sets m_closed, the callback returns false and the pass stops.
    form.Timer1_Timer();
    EXPECT_EQ(ended, 1);
    // The canvas starts black and the form paints the whole canvas image, so an all-black grab
    // means no cell reached the image.
    QImage black(form.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(form.grab().toImage().convertToFormat(QImage::Format_RGB32), black)
        << "no cell was painted after the close";
}

TEST(Form1Test, TheWindowIsBlackWithTheBoldTextBoxInTheScreensMiddle) {
    Form1 form([] {});
    form.show();
    QLabel* text = text1(form);
    EXPECT_FALSE(text->isVisible()) << "hidden at first";
    const QRect screen = form.screen()->geometry();
    // The constructor sets the window to the screen's available geometry.
    EXPECT_EQ(form.size(), form.screen()->availableSize());
    // Two pixels of slack allow for halving odd sizes when the box is centred.
    EXPECT_LE((text->geometry().center() - screen.center()).manhattanLength(), 2);

    // QFontInfo reports the font actually resolved, so either of the two families the form asks
    // for is accepted.
    const QFontInfo face(text->font());
    EXPECT_TRUE(face.bold());
    EXPECT_TRUE(face.family() == "Verdana" || face.family() == "DejaVu Sans")
        << face.family().toStdString();
    // At 96 dpi the 26-point font is about 35 pixels tall.
    EXPECT_GE(face.pixelSize(), 30);

    const QImage before = form.grab().toImage();
    EXPECT_EQ(before.pixel(5, 5), qRgb(0, 0, 0));
    // One tick paints a whole pass, since nothing closes the form during it.
    form.Timer1_Timer();
    const QImage after = form.grab().toImage();
    int grey = 0;
    int coloured = 0;
    // Every seventh pixel in each direction is sampled: grey counts the pixels that are not black,
    // coloured those whose channels differ.
    for (int y = 0; y < after.height(); y += 7)
        for (int x = 0; x < after.width(); x += 7) {
            const QRgb pixel = after.pixel(x, y);
            coloured += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
            grey += pixel != qRgb(0, 0, 0);
        }
    EXPECT_GT(grey, 0) << "a pattern pass shows in the window";
    EXPECT_EQ(coloured, 0);
}

// The optimizer that the splash really starts: qlnopt beside it, in a normal window without
// focus; one that is missing is no failure.
class Form1OptimizerTest : public ::testing::Test {
protected:
    void TearDown() override { ProgramFolder::override({}); }
    // 75 ticks reach the end step, passing tick 71 where the optimizer is started.
    void runToTheEnd() {
        Form1 form;
        int ended = 0;
        QObject::connect(&form, &Form1::ended, [&] { ++ended; });
        for (int tick = 0; tick < 75; ++tick)
            form.Timer2_Timer();
        EXPECT_EQ(ended, 1);
    }
    QTemporaryDir dir;
};

TEST_F(Form1OptimizerTest, StartsQlnoptFromTheProgramFolder) {
    // The folder name holds a space, so the script runs only if its path reaches the launcher in
    // one piece.
    const QString folder = dir.path() + "/program folder";
    const QString record = dir.path() + "/ran";
    // The script appends the style variable and its argument count, so "4 0" records style 4 and
    // no arguments.
    writeExecutable(folder + "/qlnopt",
                    "#!/bin/sh\necho \"$QUILLON_WINDOW_STYLE $#\" >> '" + record.toUtf8() + "'\n");
    ProgramFolder::override(folder);
    runToTheEnd();
    // The started script runs on its own, so it may write the record after runToTheEnd has
    // returned.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }));
    EXPECT_EQ(readFile(record), "4 0\n");
}

TEST_F(Form1OptimizerTest, AMissingOptimizerIsIgnored) {
    // The temporary folder has no qlnopt; the run must still reach its end with ended emitted
    // once.
    ProgramFolder::override(dir.path());
    runToTheEnd();
}

} // namespace
