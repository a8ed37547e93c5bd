// The optimizer and a running player as real processes on the private X display: the editor
// opened from "Edit Skin", a field typed and saved with real X input, and the player's window
// showing it within two seconds.
#include "optimizer/OptimizerLayout.h"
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
using quillon::test::clickAt;
using quillon::test::pressKeyIn;
using quillon::test::shownWindowsOf;
using quillon::test::shownWindowsTitled;
using quillon::test::waitUntil;
using quillon::test::xdotool;
using namespace std::chrono_literals;

namespace {

// Where a control of the editor lies in its window: the same window laid out here, unseen.
template <typename Control> QPoint editorPointOf(Control* frmedit::*control) {
    frmedit layout;
    layout.setAttribute(Qt::WA_DontShowOnScreen);
    layout.show();
    QWidget* widget = layout.*control;
    return widget->mapTo(&layout, widget->rect().center());
}

// The width of the player's visible main window; 0 while it shows none.
int playerWindowWidth(const QProcess& player) {
    int widest = 0;
    for (const QString& window : shownWindowsOf(player.processId())) {
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}))
            if (line.startsWith("WIDTH="))
                widest = std::max(widest, line.mid(6).toInt());
    }
    return widest;
}

TEST(SkinEditorEndToEndTest, EditSkinSaveAndTheRunningPlayerShowsIt) {
    test::ProgramFolderCopy program;
    platform::ProgramFolder::override(program.path());
    qputenv("QUILLON_CD_DEVICE", (program.path() + "/demo/quillon-demo.cue").toUtf8());
    QDir(FileSettingsStore::defaultFolder()).removeRecursively();
    Settings settings = Settings::shared();
    settings.save("Run6.0", "1");
    settings.save("Run5.0", "2");
    settings.save("Xpos", "9000");
    settings.save("Ypos", "1500");
    const QString script = program.path() + "/Skins/Orbit/vskcd.txt";
    settings.save("Skindirectory", script);
    const QPoint save = editorPointOf(&frmedit::Command1);

    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(program.path() + "/quillon", {});
    ASSERT_TRUE(player.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return playerWindowWidth(player) == 220; }, 15s))
        << "the player shows no 220-pixel Orbit window";
    QProcess optimizer;
    optimizer.setProcessChannelMode(QProcess::ForwardedChannels);
    optimizer.start(program.path() + "/qlnopt", {});
    ASSERT_TRUE(optimizer.waitForStarted());
    QString options;
    ASSERT_TRUE(waitUntil([&] {
        return !(options = shownWindowsTitled("Veskor QLN Optimizer").value(0)).isEmpty();
    }));

    clickAt(optimizer::OptimizerLayout::Tabs.topLeft() + QPoint(10, 3 * 34 + 10), options);
    QString editor;
    ASSERT_TRUE(waitUntil([&] {
        return !(editor = shownWindowsTitled("Veskor Quillon Skin File Editor").value(0)).isEmpty();
    })) << "Edit Skin opened no editor";
    // The editor puts the focus into the skin's width when it comes up.
    pressKeyIn(editor, "ctrl+a");
    xdotool({"type", "--delay", "20", "264"});
    clickAt(save, editor);
    ASSERT_TRUE(waitUntil([&] { return test::readFile(script).startsWith("264,220,"); }, 5s))
        << test::readFile(script).left(40).toStdString();

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return playerWindowWidth(player) == 264; }, 2s))
        << "the player did not take the saved skin";
    EXPECT_LE(clock.elapsed(), 2000);

    for (QProcess* process : {&optimizer, &player}) {
        process->kill();
        process->waitForFinished();
    }
    platform::ProgramFolder::override({});
}

} // namespace
