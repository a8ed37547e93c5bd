// The editor and a running player as real processes on the private X display: a field typed and
// saved in the editor with real X input shows in the player's window within two seconds.
#include "optimizer/editor/frmedit.h"
#include "platform/ProgramFolder.h"
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::runTool;
using quillon::test::waitUntil;
using namespace std::chrono_literals;

namespace {

void xdotool(const QStringList& arguments) {
    int exitCode = -1;
    runTool("xdotool", arguments, &exitCode);
    ASSERT_EQ(exitCode, 0) << "xdotool " << arguments.join(' ').toStdString();
}

void clickOn(const QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// The width of the player's visible main window; 0 while it shows none.
int playerWindowWidth(const QProcess& player) {
    int exitCode = 1;
    const QStringList windows =
        runTool("xdotool",
                {"search", "--onlyvisible", "--pid", QString::number(player.processId())},
                &exitCode)
            .split('\n', Qt::SkipEmptyParts);
    if (exitCode != 0 || windows.isEmpty())
        return 0;
    int widest = 0;
    for (const QString& window : windows) {
        const QString shell =
            runTool("xdotool", {"getwindowgeometry", "--shell", window}, &exitCode);
        for (const QString& line : shell.split('\n'))
            if (line.startsWith("WIDTH="))
                widest = std::max(widest, line.mid(6).toInt());
    }
    return widest;
}

TEST(SkinEditorEndToEndTest, ASavedFieldShowsInTheRunningPlayer) {
    test::ProgramFolderCopy program;
    platform::ProgramFolder::override(program.path());
    qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
    QDir(FileSettingsStore::defaultFolder()).removeRecursively();
    Settings settings = Settings::shared();
    settings.save("Run6.0", "1");
    settings.save("Xpos", "1500");
    settings.save("Ypos", "1500");
    const QString script = program.path() + "/Skins/Orbit/vskcd.txt";
    settings.save("Skindirectory", script);

    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(program.path() + "/quillon", {});
    ASSERT_TRUE(player.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return playerWindowWidth(player) == 220; }, 15s))
        << "the player shows no 220-pixel Orbit window";

    frmedit* editor = frmedit::open();
    editor->move(400, 50);
    if (!waitUntil([&] { return !editor->loadPending(); }, 5s))
        editor->Form_Activate(); // no window manager hands out activation
    ASSERT_EQ(editor->TextBox(1)->text(), "220");

    clickOn(editor->TextBox(1));
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
    xdotool({"type", "--delay", "20", "264"});
    ASSERT_TRUE(waitUntil([&] { return editor->TextBox(1)->text() == "264"; }, 3s))
        << editor->TextBox(1)->text().toStdString();
    clickOn(editor->Command1);
    ASSERT_TRUE(waitUntil([&] { return test::readFile(script).startsWith("264,220,"); }, 3s));

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return playerWindowWidth(player) == 264; }, 2s))
        << "the player did not take the saved skin";
    EXPECT_LE(clock.elapsed(), 2000);

    editor->close();
    player.kill();
    player.waitForFinished();
}

} // namespace
