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
using quillon::test::runTool;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

QString xdotool(const QStringList& arguments, bool* ok = nullptr) {
    int exitCode = -1;
    const QString out = runTool("xdotool", arguments, &exitCode).trimmed();
    if (ok)
        *ok = exitCode == 0;
    return out;
}

QStringList visibleWindows(const QProcess& process) {
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(process.processId())})
        .split('\n', Qt::SkipEmptyParts);
}

// Answers the message box with this title by a key.
void answer(const QString& title, const QString& key) {
    bool ok = false;
    const QString window = xdotool({"search", "--sync", "--onlyvisible", "--name",
                                    "^" + QRegularExpression::escape(title) + "$"},
                                   &ok)
                               .split('\n')
                               .value(0);
    ASSERT_TRUE(ok) << "no message titled " << title.toStdString();
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "--window", window, key});
}

void clickIn(const QString& window, QPoint at) {
    xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
             "click", "1"});
}

// The X shapes of the player's windows, as the X server keeps them.
QString shapesOf(const QProcess& process) {
    QString shapes;
    for (const QString& window : visibleWindows(process))
        shapes += runTool("xwininfo", {"-id", window, "-shape"}).section("Absolute", 1);
    return shapes;
}

class OptimizerEndToEndTest : public ::testing::Test {
protected:
    OptimizerEndToEndTest() : settings(Settings::shared()) {
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
    }
    ~OptimizerEndToEndTest() override {
        for (QProcess* p : processes) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
    }
    QProcess* start(const QString& name) {
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program.path() + "/" + name, {});
        EXPECT_TRUE(process->waitForStarted());
        processes << process;
        return process;
    }
    QString mainWindowOf(const QProcess& process) {
        QString window;
        waitUntil([&] {
            for (const QString& w : visibleWindows(process))
                if (xdotool({"getwindowname", w}) == "Veskor QLN Optimizer")
                    window = w;
            return !window.isEmpty();
        });
        return window;
    }

    test::ProgramFolderCopy program;
    Settings settings;
    QList<QProcess*> processes;
};

TEST_F(OptimizerEndToEndTest, FirstRunRegistersAsksAndASecondStartEnds) {
    QProcess* optimizer = start("qlnopt");
    answer("Registry Updated.", "Return");
    answer("Veskor Quillon", "Escape");
    ASSERT_FALSE(mainWindowOf(*optimizer).isEmpty());
    EXPECT_EQ(settings.text("Run5.0", ""), "2");
    EXPECT_EQ(runTool("xdg-mime", {"query", "default", "x-content/audio-cdda"}).trimmed(),
              "quillon.desktop");

    QElapsedTimer clock;
    clock.start();
    int exitCode = -1;
    runTool(program.path() + "/qlnopt", {}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_LT(clock.elapsed(), 5000) << "a second optimizer ends at once";
    EXPECT_EQ(optimizer->state(), QProcess::Running);
}

TEST_F(OptimizerEndToEndTest, ChoosingASkinReshapesTheRunningPlayer) {
    settings.save("Run6.0", "1");
    settings.save("Run5.0", "2");
    settings.save("Skindirectory", program.path() + "/Skins/Veskor45/vskcd.txt");
    QProcess* player = start("quillon");
    ASSERT_TRUE(waitUntil([&] { return !shapesOf(*player).isEmpty(); }));
    const QString before = shapesOf(*player);
    QProcess* optimizer = start("qlnopt");
    const QString window = mainWindowOf(*optimizer);
    ASSERT_FALSE(window.isEmpty());

    // The first row of the list: Orbit.
    const QRect list = optimizer::OptimizerLayout::SkinList;
    clickIn(window, list.topLeft() + QPoint(20, 8));
    ASSERT_TRUE(waitUntil([&] { return settings.text("ChangeSkin", "") == "True"; }, 5s));
    EXPECT_EQ(settings.text("Skindirectory", ""), program.path() + "/Skins/Orbit/vskcd.txt");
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
    clickIn(window, tabs.topLeft() + QPoint(10, 34 + 10)); // "QLN Options"
    const QPoint embed(1550 / 15 + 14, 1325 / 15 + 26 + 10);
    const QString entry = optimizer::DesktopProjection::autostartFolder() + "/quillon.desktop";
    clickIn(window, embed);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(entry); }, 5s));
    EXPECT_TRUE(test::readFile(entry).contains("Exec=\"" + program.path().toUtf8() + "/quillon\""));
    EXPECT_EQ(settings.text("RunAsService", ""), "True");
    clickIn(window, embed);
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(entry); }, 5s));
    EXPECT_EQ(settings.text("RunAsService", ""), "False");

    // "- Close -" ends the program.
    clickIn(window, optimizer::OptimizerLayout::Close.center());
    EXPECT_TRUE(optimizer->waitForFinished(5000));
    EXPECT_EQ(optimizer->exitCode(), 0);
}

} // namespace
