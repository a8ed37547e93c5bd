/*
 * Checks that OutsidePrograms::map turns the recording-control command line, in any case, into
 * pavucontrol with --tab=4, found through PATH. Other command lines are left as they are, and
 * start fails when no program can run. Each test narrows PATH to the temporary bin folder, so only
 * a mixer that the test installs can be found.
 */
#include "platform/OutsidePrograms.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quillon::platform::OutsidePrograms;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;

namespace {

// PATH holds only a folder of our own, with or without a stand-in for the recording mixer.
class OutsideProgramsTest : public ::testing::Test {
protected:
    // PATH is saved first and put back in TearDown; otherwise every later test in the process
    // would search only this temporary folder.
    void SetUp() override {
        savedPath = qgetenv("PATH");
        qputenv("PATH", (dir.path() + "/bin").toUtf8());
        log = dir.path() + "/log";
    }
    void TearDown() override { qputenv("PATH", savedPath); }
    void installMixer() {
        const QString mixer = dir.path() + "/bin/pavucontrol";
        // Only the shell's own commands: PATH holds nothing else.
        writeExecutable(mixer, "#!/bin/sh\necho \"$*\" > \"" + log.toUtf8() + "\"\n");
    }

    QTemporaryDir dir;
    QByteArray savedPath;
    QString log;
};

TEST_F(OutsideProgramsTest, TheRecordingControlOpensTheMixersRecordingTab) {
    installMixer();
    EXPECT_EQ(OutsidePrograms::map("sndvol32.exe /record"),
              dir.path() + "/bin/pavucontrol --tab=4");
    EXPECT_EQ(OutsidePrograms::map("SNDVOL32.EXE /record"),
              dir.path() + "/bin/pavucontrol --tab=4");
    ASSERT_TRUE(OutsidePrograms::start("sndvol32.exe /record"));
    // The mixer script writes its arguments to the log, so a log reading "--tab=4" shows that
    // start passed only the mapped arguments.
    EXPECT_TRUE(waitUntil([&] { return readFile(log) == "--tab=4\n"; })) << readFile(log).data();
}

TEST_F(OutsideProgramsTest, WithoutAMixerNothingStarts) {
    EXPECT_EQ(OutsidePrograms::map("sndvol32.exe /record"), "");
    EXPECT_FALSE(OutsidePrograms::start("sndvol32.exe /record"));
}

TEST_F(OutsideProgramsTest, OtherCommandLinesStartAsTheyAre) {
    installMixer();
    EXPECT_EQ(OutsidePrograms::map("/opt/q/geiss.scr /s"), "/opt/q/geiss.scr /s");
    EXPECT_FALSE(OutsidePrograms::start(dir.path() + "/geiss.scr /s")) << "a missing file";
}

} // namespace
