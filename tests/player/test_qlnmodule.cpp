/*
 * Tests two static helpers: starting the optimizer found in the program folder, which is quietly
 * skipped when it is absent, and ShortPath on a long existing path and on a missing one.
 */
#include "platform/ProgramFolder.h"
#include "player/QLNModule.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;

namespace {

TEST(QLNModuleTest, StartOptimizerStartsQlnoptFromTheProgramFolder) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Program Files";
    const QString marker = dir.path() + "/started";
    // The script only touches a marker file, so the marker appearing proves the program was
    // started.
    writeExecutable(folder + "/qlnopt", "#!/bin/sh\ntouch \"" + marker.toUtf8() + "\"\n");
    platform::ProgramFolder::override(folder);
    QLNModule::StartOptimizer();
    // The program is started without waiting for it, so the test polls for the marker.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }));

    QFile::remove(folder + "/qlnopt");
    QLNModule::StartOptimizer(); // a missing optimizer is ignored
    platform::ProgramFolder::override({});
}

TEST(QLNModuleTest, ShortPathOfLongAndMissingPaths) {
    QTemporaryDir dir;
    const QString longPath = dir.path() + "/" + QString(200, u'x');
    writeFile(longPath, "x");
    EXPECT_EQ(QLNModule::ShortPath(longPath), longPath) << "long paths are not cut";
    // For a path that does not exist, the result is empty.
    EXPECT_EQ(QLNModule::ShortPath(longPath + "y"), "");
}

} // namespace
