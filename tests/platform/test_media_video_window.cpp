// A video file shows its pictures in a window of its own, on the private X display.
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

int videoWindows() {
    const QString tree = runTool("xwininfo", {"-root", "-children"});
    return int(tree.count("\"GStreamer\")"));
}

TEST(MediaVideoWindowTest, AVideoFileOpensItsWindowAndClosesIt) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip one.ogv");
    makeVideoClip(clip, 2);

    qunsetenv("QUILLON_AUDIO_SINK"); // a redirected sound would make the pictures fake too
    MciCommandInterpreter mci;
    mciOk(mci, "Open " + clip + " Alias MM");
    mciOk(mci, "Play MM");
    EXPECT_TRUE(waitUntil([] { return videoWindows() == 1; }, std::chrono::seconds(3)));
    EXPECT_TRUE(waitForMode(mci, "MM", "stopped", std::chrono::seconds(5)));
    mciOk(mci, "Close MM");
    EXPECT_TRUE(waitUntil([] { return videoWindows() == 0; }, std::chrono::seconds(3)));
}

} // namespace
