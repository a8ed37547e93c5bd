// The real optimizer and player under the private X display, driven by real X input: the first
// run, a second start, choosing a skin for the running player and the autostart switch.
#include "optimizer/DesktopProjection.h"
#include "optimizer/OptimizerLayout.h"
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::clickAt;
using quillon::test::pressKeyIn;
using quillon::test::runTool;
using quillon::test::shownWindowsOf;
using quillon::test::waitUntil;
using quillon::test::xdotool;
using namespace std::chrono_literals;

namespace {

// Answers the message box with this title by a key.
void answer(const QString& title, const QString& key) {
    // xdotool's --sync makes the search wait until such a window is visible. The title is
    // regex-escaped and anchored, so the dot in "Registry Updated." matches only itself and only
    // whole names match. value(0) takes the first window id found. A failed ASSERT here returns
    // only from this helper, and the calling test goes on.
    bool ok = false;
    const QString window = xdotool({"search", "--sync", "--onlyvisible", "--name",
                                    "^" + QRegularExpression::escape(title) + "$"},
                                   &ok)
                               .value(0);
    ASSERT_TRUE(ok) << "no message titled " << title.toStdString();
    pressKeyIn(window, key);
}

// The X shapes of the player's windows, as the X server keeps them.
QString shapesOf(const QProcess& process) {
    // Each shown window's xwininfo output is cut to the text from its first "Absolute" line on,
    // which drops the window-id header. The result is empty while the player shows no window, and
    // two results differ only when geometry or shape changed.
    QString shapes;
    for (const QString& window : shownWindowsOf(process.processId()))
        shapes += runTool("xwininfo", {"-id", window, "-shape"}).section("Absolute", 1);
    return shapes;
}

class OptimizerEndToEndTest : public ::testing::Test {
protected:
    // Emptying the default settings folder makes each test start with nothing saved.
    // QUILLON_CD_DEVICE points at the demo disc of this test's program copy. Processes started
    // later inherit it, because QProcess passes on the parent's environment by default.
    OptimizerEndToEndTest() : settings(Settings::shared()) {
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
    }
    // Every process started through start() is owned here. Killing and reaping each one keeps a
    // player or optimizer from outliving its test and lingering on the shared X display.
    ~OptimizerEndToEndTest() override {
        for (QProcess* p : processes) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
    }
    // The child's output goes to the test's own output. A failed start is only an EXPECT, so the
    // process is still recorded and returned, and the destructor cleans it up.
    QProcess* start(const QString& name) {
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program.path() + "/" + name, {});
        EXPECT_TRUE(process->waitForStarted());
        processes << process;
        return process;
    }
    // Polls the process's shown windows until one carries the optimizer's title. If several match,
    // the last one found wins. If waitUntil times out the result is empty, so every caller asserts
    // it is non-empty.
    QString mainWindowOf(const QProcess& process) {
        QString window;
        waitUntil([&] {
            for (const QString& w : shownWindowsOf(process.processId()))
                if (xdotool({"getwindowname", w}).value(0) == "Veskor QLN Optimizer")
                    window = w;
            return !window.isEmpty();
        });
        return window;
    }

    // The copy of the program folder that supplies the binaries, the demo disc and the skins. It
    // is declared first, so it is built before the constructor body reads its path.
    test::ProgramFolderCopy program;
    Settings settings;
    QList<QProcess*> processes;
};

TEST_F(OptimizerEndToEndTest, FirstRunRegistersAsksAndASecondStartEnds) {
    QProcess* optimizer = start("qlnopt");
    // The first run shows the registration notice and then the skins question, in that order.
    // Escape declines the question, so no page is opened.
    answer("Registry Updated.", "Return");
    answer("Veskor Quillon", "Escape");
    ASSERT_FALSE(mainWindowOf(*optimizer).isEmpty());
    EXPECT_EQ(settings.text("Run5.0", ""), "2");
    EXPECT_EQ(runTool("xdg-mime", {"query", "default", "x-content/audio-cdda"}).trimmed(),
              "quillon.desktop");

    // The timer covers only the second start. runTool blocks until that process ends.
    QElapsedTimer clock;
    clock.start();
    int exitCode = -1;
    runTool(program.path() + "/qlnopt", {}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_LT(clock.elapsed(), 5000) << "a second optimizer ends at once";
    // The second optimizer must end by itself with code 0 and leave the first one running.
    EXPECT_EQ(optimizer->state(), QProcess::Running);
}

TEST_F(OptimizerEndToEndTest, ChoosingASkinReshapesTheRunningPlayer) {
    // With Run5.0 already stored, the first-run messages are skipped, as the docking cases in the
    // options-rules tests show. So the optimizer comes up straight to its main window.
    settings.save("Run6.0", "1");
    settings.save("Run5.0", "2");
    settings.save("Skindirectory", program.path() + "/Skins/Veskor45/vskcd.txt");
    QProcess* player = start("quillon");
    // The baseline shape is taken only after the player has shown a shaped window, since an empty
    // baseline would make any later shape count as a change.
    ASSERT_TRUE(waitUntil([&] { return !shapesOf(*player).isEmpty(); }));
    const QString before = shapesOf(*player);
    QProcess* optimizer = start("qlnopt");
    const QString window = mainWindowOf(*optimizer);
    ASSERT_FALSE(window.isEmpty());

    // The first row of the list: Orbit.
    const QRect list = optimizer::OptimizerLayout::SkinList;
    // The skin list is sorted, so Orbit comes before Veskor45 in the first row. The click lands 20
    // px right and 8 px down from the list's corner.
    clickAt(list.topLeft() + QPoint(20, 8), window);
    ASSERT_TRUE(waitUntil([&] { return settings.text("ChangeSkin", "") == "True"; }, 5s));
    EXPECT_EQ(settings.text("Skindirectory", ""), program.path() + "/Skins/Orbit/vskcd.txt");
    // Timing starts once the optimizer has written ChangeSkin. The player must then pick the new
    // skin up and change its shape within 2 s.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return shapesOf(*player) != before; }, 5s));
    EXPECT_LT(clock.elapsed(), 2000) << "the player reloads within its tick";
}

TEST_F(OptimizerEndToEndTest, TheAutostartSwitchMakesAndClearsTheEntryAndCloseEnds) {
    settings.save("Run5.0", "2");
    QProcess* optimizer = start("qlnopt");
    const QString window = mainWindowOf(*optimizer);
    ASSERT_FALSE(window.isEmpty());
    const QRect tabs = optimizer::OptimizerLayout::Tabs;
    clickAt(tabs.topLeft() + QPoint(10, 34 + 10), window); // "QLN Options"
    // A fixed point in the optimizer window. The same point is clicked twice: first to turn the
    // switch on, then to turn it off.
    const QPoint embed(1550 / 15 + 14, 1325 / 15 + 26 + 10);
    const QString entry = optimizer::DesktopProjection::autostartFolder() + "/quillon.desktop";
    clickAt(embed, window);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(entry); }, 5s));
    // The Exec line quotes the player path inside the program copy.
    EXPECT_TRUE(test::readFile(entry).contains("Exec=\"" + program.path().toUtf8() + "/quillon\""));
    EXPECT_EQ(settings.text("RunAsService", ""), "True");
    clickAt(embed, window);
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(entry); }, 5s));
    EXPECT_EQ(settings.text("RunAsService", ""), "False");

    // "- Close -" ends the program.
    clickAt(optimizer::OptimizerLayout::Close.center(), window);
    // Close must end the optimizer within 5 s with exit code 0.
    EXPECT_TRUE(optimizer->waitForFinished(5000));
    EXPECT_EQ(optimizer->exitCode(), 0);
}

} // namespace
