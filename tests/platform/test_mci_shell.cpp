/*
 * Runs mci-shell with commands on standard input and expects one output line per input line: the
 * code, a tab, then the reply. The blank line and the status on an unknown alias each still get a
 * line, with a nonzero code and an empty reply. The shell exits with 0 all the same, so a failing
 * command does not end the run.
 */
#include "tests/platform/MciTestSupport.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace quillon::test;

namespace {

TEST(MciShellTest, PrintsCodeTabReplyForEachLine) {
    QTemporaryDir dir;
    qputenv("QUILLON_CD_DEVICE", makeDiscImage(dir, "2,1").toUtf8());
    int exitCode = -1;
    const QString out = runTool(buildProgramFolder() + "/mci-shell", {}, &exitCode,
                                "open cdaudio alias cd wait shareable\n"
                                "set cd time format tmsf wait\n"
                                "status cd number of tracks wait\n"
                                "status cd length track 1\n"
                                "\n"
                                "status nothing mode\n"
                                "play cd\n"
                                "status cd mode\n"
                                "close all\n");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(out, "0\t\n"
                   "0\t\n"
                   "0\t2\n"
                   "0\t00:02:00\n"
                   "267\t\n"
                   "257\t\n"
                   "0\t\n"
                   "0\tplaying\n"
                   "0\t\n");
}

} // namespace
