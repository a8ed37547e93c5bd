// The real program on a real display: it shows its window, starts the optimizer beside it once,
// about 25 seconds in, and ends by itself; a second start ends at once.
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quillon::test::buildProgramFolder;
using quillon::test::readFile;
using quillon::test::runTool;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;
using namespace std::chrono_literals;

namespace {

bool showsAWindow(const QProcess& process) {
    return !quillon::test::shownWindowsOf(process.processId()).isEmpty();
}

TEST(WelcomeEndToEndTest, ShowsItsWindowStartsTheOptimizerOnceAndEnds) {
    // A program folder of its own: the splash and a stand-in optimizer that notes each start.
    QTemporaryDir folder;
    const QString welcome = folder.path() + "/welcome";
    const QString record = folder.path() + "/optimizer-started";
    ASSERT_TRUE(QFile::copy(buildProgramFolder() + "/welcome", welcome));
    writeExecutable(folder.path() + "/qlnopt",
                    "#!/bin/sh\necho \"$QUILLON_WINDOW_STYLE\" >> '" + record.toUtf8() + "'\n");

    // Started as the player starts it: maximised, with focus.
    QProcess splash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLON_WINDOW_STYLE", "3");
    splash.setProcessEnvironment(environment);
    splash.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    splash.start(welcome, {});
    ASSERT_TRUE(splash.waitForStarted());
    EXPECT_TRUE(waitUntil([&] { return showsAWindow(splash); }, 10s)) << "no window";

    int secondExit = -1;
    QElapsedTimer secondClock;
    secondClock.start();
    runTool(welcome, {}, &secondExit);
    EXPECT_EQ(secondExit, 0);
    EXPECT_LT(secondClock.elapsed(), 5000) << "a second instance ends at once";

    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }, 40s)) << "no optimizer started";
    const qint64 startedAfter = clock.elapsed();
    EXPECT_GT(startedAfter, 23000);
    EXPECT_LT(startedAfter, 32000);

    EXPECT_TRUE(waitUntil([&] { return splash.state() == QProcess::NotRunning; }, 15s))
        << "the splash did not end by itself";
    EXPECT_EQ(splash.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(splash.exitCode(), 0);
    EXPECT_LT(clock.elapsed(), startedAfter + 5000) << "ends shortly after the optimizer starts";
    EXPECT_EQ(readFile(record), "4\n") << "once, in a normal window without focus";
}

} // namespace
