// CDengine against the real interpreter and a disc image: the reply layouts it cuts are the ones
// the CD device writes.
#include "platform/mci/MciCommandInterpreter.h"
#include "player/CDengine.h"
#include "tests/platform/MciTestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

TEST(CDengineDiscTest, DrivesADiscImage) {
    QTemporaryDir dir;
    // The disc image comes from the spec string; the expectations below check three tracks, a disc
    // length of 01:07:38 and a track 2 of 01:04.
    qputenv("QUILLON_CD_DEVICE", makeDiscImage(dir, "2,64,1.5").toUtf8());
    CDengine engine(std::make_shared<platform::MciCommandInterpreter>());
    engine.ReadyDevice();
    EXPECT_TRUE(engine.CheckCD());
    EXPECT_EQ(engine.GetNumTracks(), 3);
    int16_t minutes = -1, seconds = -1;
    // GetCDLength returns the length as text and also fills both out parameters, which start at -1
    // so an unwritten field would show. The frames part, 38, appears only in the text.
    EXPECT_TRUE(engine.GetCDLength(minutes, seconds).startsWith("01:07:38"));
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(seconds, 7);
    EXPECT_EQ(engine.GetTrackLength(2).left(5), "01:04");

    engine.PlayTrack(2);
    EXPECT_TRUE(engine.CheckIfPlaying());
    // Media mode is switched on before Maintain so that the check below shows Maintain clearing it
    // while the disc plays.
    engine.setMediaMode(true);
    // About 1.2 s of play puts the position read by Maintain at 0:01 of track 2.
    QThread::msleep(1200);
    engine.Maintain();
    EXPECT_EQ(engine.Track(), 2);
    EXPECT_EQ(engine.Minutes(), 0);
    EXPECT_EQ(engine.Seconds(), 1);
    EXPECT_FALSE(engine.MediaMode()) << "a playing disc ends media mode";

    engine.PauseCD();
    EXPECT_FALSE(engine.CheckIfPlaying());
    EXPECT_TRUE(engine.CheckIfPaused());
    // From the paused position 0:01, a step of 30000 lands on 0:31, so the step counts
    // milliseconds.
    engine.FastForward(30000);
    engine.Maintain();
    EXPECT_EQ(engine.Track(), 2);
    EXPECT_EQ(engine.Seconds(), 31);
    engine.ReWind(-32000); // a negative step moves forward past track 2's minute
    engine.Maintain();
    // 0:31 plus 32 s is 63 s, read back as 1:03.
    EXPECT_EQ(engine.Minutes(), 1);
    EXPECT_EQ(engine.Seconds(), 3);

    engine.UnloadCD();
    engine.Maintain();
    // With no device, Maintain leaves the track unchanged, while the track count drops to 0.
    EXPECT_EQ(engine.Track(), 2) << "no device: the last position stays";
    EXPECT_EQ(engine.GetNumTracks(), 0);
    EXPECT_FALSE(engine.CheckIfPlaying());
}

} // namespace
