/*
 * Checks how ProcessLauncher splits a command line into a program and its arguments, and that it
 * starts the program without a shell. The program sits in a folder with blanks in its name and
 * writes each argument followed by "|", then the QUILLON_WINDOW_STYLE value, to a log. ranWith
 * waits for that log, so each test reads what the child actually received. It also checks that a
 * plugin path narrowed by GstPluginScope is not handed on to started programs.
 */
#include "platform/GstPluginScope.h"
#include "platform/ProcessLauncher.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quillon::platform::ProcessLauncher;
using quillon::platform::WindowStyle;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;

namespace {

// A folder with blanks in its name holding a program that records its arguments.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = dir.path() + "/My Programs";
        program = folder + "/rec ord";
        log = dir.path() + "/log";
        // The script writes to a .tmp file and then renames it, so the log appears whole and
        // ranWith never reads a half-written line.
        writeExecutable(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"" +
                                     log.toUtf8() + ".tmp\"\necho \"$QUILLON_WINDOW_STYLE\" >> \"" +
                                     log.toUtf8() + ".tmp\"\nmv \"" + log.toUtf8() + ".tmp\" \"" +
                                     log.toUtf8() + "\"\n");
    }
    QString ranWith() {
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(log); }));
        return QString::fromUtf8(readFile(log)).trimmed();
    }
    QTemporaryDir dir;
    QString folder, program, log;
};

TEST_F(LauncherTest, SplitsTheWayTheCommandLinesAreWritten) {
    struct Case {
        QString line;
        QStringList expected;
    };
    // An unquoted path with blanks stays one element when that file exists. Quotes group words,
    // and an empty pair gives an empty argument. A path that names no file splits at every blank,
    // and an empty line gives no elements.
    const Case cases[] = {
        {program, {program}},
        {program + " /s", {program, "/s"}},
        {program + "  a   b ", {program, "a", "b"}},
        {"\"" + program + "\" \"two words\" x", {program, "two words", "x"}},
        {program + " \"\"", {program, ""}},
        {"sh -c true", {"sh", "-c", "true"}},
        {"/no/such program here", {"/no/such", "program", "here"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessLauncher::split(c.line), c.expected) << c.line.toStdString();
}

TEST_F(LauncherTest, StartsTheProgramWithoutAShell) {
    const QString marker = dir.path() + "/pwned";
    ASSERT_TRUE(ProcessLauncher::start(program + " ; touch " + marker + " $(touch " + marker +
                                           ") \"`touch " + marker + "`\"",
                                       WindowStyle::MaximizedFocus));
    // Semicolons, $(...) and backquotes reach the program as plain arguments, the quoted one with
    // its blanks intact, and MaximizedFocus arrives as 3. The marker file is never made, which
    // shows no shell ran.
    EXPECT_EQ(ranWith(), ";|touch|" + marker + "|$(touch|" + marker + ")|`touch " + marker + "`|3");
    EXPECT_FALSE(QFile::exists(marker));
}

// The player's registry of the disc's plugins alone is no choice of the programs it starts.
TEST_F(LauncherTest, AProgramStartedSeesTheGStreamerPluginsAsTheUserSetThem) {
    using quillon::platform::GstPluginScope;
    writeExecutable(program, "#!/bin/sh\necho \"${GST_PLUGIN_SYSTEM_PATH_1_0-unset} "
                             "${GST_REGISTRY_1_0-unset}\" > \"" +
                                 log.toUtf8() + ".tmp\"\nmv \"" + log.toUtf8() + ".tmp\" \"" +
                                 log.toUtf8() + "\"\n");
    for (const char* plugin : {"coreelements", "app"})
        writeFile(dir.path() + "/libgst" + plugin + ".so", "");
    // The child is started while the scope is narrowed and its log is read before widen. Both
    // variables are then unset so that later tests start from the user's own settings.
    ASSERT_TRUE(GstPluginScope::narrowToCdPlayback(dir.path() + "/cache", dir.path()));
    ASSERT_TRUE(ProcessLauncher::start(program));
    const QString seen = ranWith();
    GstPluginScope::widen();
    qunsetenv("GST_PLUGIN_SYSTEM_PATH_1_0");
    qunsetenv("GST_REGISTRY_1_0");
    EXPECT_EQ(seen, "unset unset");
}

TEST_F(LauncherTest, AMissingProgramIsAFailure) {
    EXPECT_FALSE(ProcessLauncher::start(dir.path() + "/nothing here /s"));
    EXPECT_FALSE(ProcessLauncher::start("   "));
}

// "<dir>/My" is where a folder "<dir>/My Programs" begins: whatever lies there is not the program.
TEST_F(LauncherTest, AFileBesideAFolderWithBlanksIsNotTheProgram) {
    const QString decoy = dir.path() + "/My";
    writeFile(decoy, "not a program");
    // A file at "<dir>/My" that is not executable does not cut the path short at the blank.
    EXPECT_EQ(ProcessLauncher::split(program + " /s"), (QStringList{program, "/s"}));

    writeExecutable(decoy, "#!/bin/sh\ntouch \"$0.ran\"\n");
    ASSERT_TRUE(
        ProcessLauncher::startProgram(program, {"two words", "/s"}, WindowStyle::MinimizedFocus));
    EXPECT_EQ(ranWith(), "two words|/s|2");
    EXPECT_FALSE(QFile::exists(decoy + ".ran"));
    EXPECT_FALSE(ProcessLauncher::startProgram(folder + "/missing"));
}

} // namespace
