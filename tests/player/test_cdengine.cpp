/*
 * Checks CDengine against a FakeMciInterpreter, which records each MCI command text with the reply
 * buffer length it was given and answers with the replies and error codes a test sets. The tests
 * fix the exact command texts and their order for each operation, and how replies are cut by
 * character position into track, minutes, seconds and counts. They also fix which replies keep the
 * last values, when CDengineError is raised, and which flags and properties the engine keeps
 * without sending anything. The last test shows that a default-built engine uses the process-wide
 * interpreter set with replaceShared.
 */
#include "player/CDengine.h"
#include "tests/support/FakeMciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
namespace MciError = quillon::platform::MciError;
using quillon::test::FakeMciInterpreter;

namespace {

// Each test gets a new fake and an engine on it, so recorded calls and set replies never carry
// over between tests.
class CDengineTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeMciInterpreter> mci = std::make_shared<FakeMciInterpreter>();
    // Declared after mci because members are built in declaration order, so the fake exists when
    // the engine takes it.
    CDengine engine{mci};
};

struct SentCase {
    const char* name;
    std::function<void(CDengine&)> call;
    QStringList sent;
};

TEST_F(CDengineTest, OperationsSendTheirCommandTexts) {
    // The texts are fixed down to spacing: SetTrack leaves a space where a sign would go, so 3 and
    // 12 follow two spaces and -2 follows one. PlayCDFrom(12, 61500) gives 12:01:01:37, because
    // 61500 ms is 1 minute, 1 second and 500 ms, and 500 ms at 75 frames per second is 37.5,
    // written as 37.
    const QList<SentCase> cases{
        {"PlayCD", [](CDengine& e) { e.PlayCD(); }, {"play cd"}},
        {"StopCD", [](CDengine& e) { e.StopCD(); }, {"stop cd wait"}},
        {"PauseCD", [](CDengine& e) { e.PauseCD(); }, {"pause cd"}},
        {"EjectCD", [](CDengine& e) { e.EjectCD(); }, {"set cd door open"}},
        {"CloseCD", [](CDengine& e) { e.CloseCD(); }, {"set cd door closed"}},
        {"UnloadCD", [](CDengine& e) { e.UnloadCD(); }, {"close all"}},
        {"SetCDPlayerReady",
         [](CDengine& e) { e.SetCDPlayerReady(); },
         {"open cdaudio alias cd wait shareable"}},
        {"SetFormat_tmsf",
         [](CDengine& e) { e.SetFormat_tmsf(); },
         {"set cd time format tmsf wait"}},
        {"SetFormat_milliseconds",
         [](CDengine& e) { e.SetFormat_milliseconds(); },
         {"set cd time format milliseconds"}},
        {"SetTrack 3", [](CDengine& e) { e.SetTrack(3); }, {"seek cd to  3"}},
        {"SetTrack 0", [](CDengine& e) { e.SetTrack(0); }, {"seek cd to  0"}},
        {"SetTrack -2", [](CDengine& e) { e.SetTrack(-2); }, {"seek cd to -2"}},
        {"SetTrack 12", [](CDengine& e) { e.SetTrack(12); }, {"seek cd to  12"}},
        {"GetTrackLength 3",
         [](CDengine& e) { e.GetTrackLength(3); },
         {"status cd length track 3"}},
        {"GetTrackLength 255",
         [](CDengine& e) { e.GetTrackLength(255); },
         {"status cd length track 255"}},
        {"PlayTrack 5",
         [](CDengine& e) { e.PlayTrack(5); },
         {"stop cd wait", "seek cd to  5", "play cd"}},
        {"PlayCDFrom 12, 61.5 s",
         [](CDengine& e) { e.PlayCDFrom(12, 61'500); },
         {"play cd from 12:01:01:37"}},
        {"PlayCDFrom 1, 0 s",
         [](CDengine& e) { e.PlayCDFrom(1, 0); },
         {"play cd from 01:00:00:00"}},
        {"ReadyDevice",
         [](CDengine& e) { e.ReadyDevice(); },
         {"close all", "open cdaudio alias cd wait shareable", "set cd time format tmsf wait"}},
        {"CreateDiscID",
         [](CDengine& e) { e.CreateDiscID(); },
         {"status cd number of tracks wait"}},
        {"Maintain", [](CDengine& e) { e.Maintain(); }, {"status cd position", "status cd mode"}},
        {"FilePlay",
         [](CDengine& e) { e.FilePlay("/music/My Song.mp3", "My Song.mp3"); },
         {"Close MM", "Open /music/My Song.mp3 Alias MM", "Play MM"}},
        {"FileResume", [](CDengine& e) { e.FileResume(); }, {"Play MM"}},
        {"FilePause", [](CDengine& e) { e.FilePause(); }, {"Pause MM"}},
        {"FileSeek", [](CDengine& e) { e.FileSeek(12'250); }, {"seek MM to 12250"}},
        {"FileStop", [](CDengine& e) { e.FileStop(); }, {"Stop MM", "Close MM"}},
        {"CheckFilePlaying", [](CDengine& e) { e.CheckFilePlaying(); }, {"status MM mode"}},
        {"CheckCD",
         [](CDengine& e) {
             // CheckCD may raise on the fake's unset reply; only the command it sends matters
             // here.
             try {
                 e.CheckCD();
             } catch (const CDengineError&) {
             }
         },
         {"status cd media present"}},
    };
    for (const SentCase& c : cases) {
        // Cleared before each case, so commands() holds only that case's texts.
        mci->clearCalls();
        c.call(engine);
        EXPECT_EQ(mci->commands(), c.sent) << c.name;
    }
}

// The length is the reply buffer each command passes: 6 for media present, 30 for most status
// queries, 40 for FastForward's position read, and 0 for commands whose reply is not read.
TEST_F(CDengineTest, QueriesPassTheirBufferLengths) {
    mci->setReply("status cd media present", "true");
    mci->setReply("status cd position wait", "1000");
    int16_t a = 0, b = 0, c = 0;
    engine.CheckCD();
    engine.GetNumTracks();
    engine.GetCDLength(a, b);
    engine.GetTrackLength(1);
    engine.GetCDPosition(a, b, c);
    engine.CheckIfPlaying();
    engine.CheckFilePlaying();
    // With position 1000 and no playing mode set, FastForward(10) seeks to 1010 instead of playing
    // from it, then goes back to tmsf.
    engine.FastForward(10);
    QStringList sent;
    for (const auto& call : mci->calls())
        sent << call.command + " [" + QString::number(call.replyLength) + "]";
    EXPECT_EQ(sent, (QStringList{
                        "status cd media present [6]",
                        "status cd number of tracks wait [30]",
                        "status cd length wait [30]",
                        "status cd length track 1 [30]",
                        "status cd position [30]",
                        "status cd mode [30]",
                        "status MM mode [30]",
                        "set cd time format milliseconds [0]",
                        "status cd position wait [40]",
                        "status cd mode [30]",
                        "seek cd to 1010 [0]",
                        "set cd time format tmsf wait [0]",
                    }));
}

struct PositionCase {
    QString reply;
    int16_t track, minutes, seconds;
};

TEST_F(CDengineTest, MaintainCutsThePositionByCharacter) {
    // Characters 1 to 2 give the track, 4 to 5 the minutes and 7 to 8 the seconds. A field that
    // does not convert, or that the reply is too short for, keeps its last value. The cases run in
    // order on one engine, so after 12:00:07:74 the reply 04:xx:09:00 sets track 4, keeps minutes
    // 0 and sets seconds 9.
    const QList<PositionCase> cases{
        {"03:02:41:12", 3, 2, 41},
        {"12:00:07:74", 12, 0, 7},
        {"", 12, 0, 7},            // an empty reply keeps the last position
        {"ab:cd:ef:gh", 12, 0, 7}, // so does one that does not convert
        {"04:xx:09:00", 4, 0, 9},  // each field on its own
        {"5", 5, 0, 9},            // a short reply converts what is there
    };
    for (const PositionCase& c : cases) {
        mci->setReply("status cd position", c.reply);
        engine.Maintain();
        EXPECT_EQ(engine.Track(), c.track) << c.reply.toStdString();
        EXPECT_EQ(engine.Minutes(), c.minutes) << c.reply.toStdString();
        EXPECT_EQ(engine.Seconds(), c.seconds) << c.reply.toStdString();
    }
}

// The second reply carries text but comes with an error, so none of it is used.
TEST_F(CDengineTest, ARefusedPositionQueryLeavesThePositionUnchanged) {
    mci->setReply("status cd position", "02:03:04:05");
    engine.Maintain();
    mci->setReply("status cd position", "09:09:09:09", MciError::DeviceNotReady);
    engine.Maintain();
    EXPECT_EQ(engine.Track(), 2);
    EXPECT_EQ(engine.Minutes(), 3);
    EXPECT_EQ(engine.Seconds(), 4);
}

TEST_F(CDengineTest, CheckIfPlayingIsTrueOnlyForPlaying) {
    // Only a reply that starts with lowercase playing counts; CheckIfPlaying gives -1 for true and
    // 0 for false, while CheckFilePlaying gives a bool.
    const QList<std::pair<QString, int16_t>> cases{
        {"playing", -1}, {"playing now", -1}, {"Playing", 0}, {"paused", 0},
        {"stopped", 0},  {"not ready", 0},    {"", 0},        {"playin", 0},
    };
    for (const auto& [reply, expected] : cases) {
        mci->setReply("status cd mode", reply);
        mci->setReply("status MM mode", reply);
        EXPECT_EQ(engine.CheckIfPlaying(), expected) << reply.toStdString();
        EXPECT_EQ(engine.CheckFilePlaying(), expected != 0) << reply.toStdString();
    }
}

// Media mode survives a stopped disc and is switched off by a playing one.
TEST_F(CDengineTest, MaintainLeavesMediaModeWhenTheDiscPlays) {
    engine.setMediaMode(true);
    mci->setReply("status cd mode", "stopped");
    engine.Maintain();
    EXPECT_TRUE(engine.MediaMode());
    mci->setReply("status cd mode", "playing");
    engine.Maintain();
    EXPECT_FALSE(engine.MediaMode());
}

TEST_F(CDengineTest, TrackCountIsTheFirstTwoCharacters) {
    // The first two characters are converted: 123 gives 12, a leading space still gives 7, and
    // empty or non-numeric text gives 0.
    const QList<std::pair<QString, int16_t>> cases{
        {"12", 12}, {"5", 5}, {"123", 12}, {"", 0}, {"x", 0}, {" 7", 7},
    };
    for (const auto& [reply, expected] : cases) {
        mci->setReply("status cd number of tracks wait", reply);
        EXPECT_EQ(engine.GetNumTracks(), expected) << reply.toStdString();
    }
}

// The first field gives minutes and the second gives seconds, while the returned text is the whole
// 30-character buffer, so the 8-character reply is followed by 22 NULs.
TEST_F(CDengineTest, DiscLengthCutsMinutesAndSecondsAndReturnsTheWholeBuffer) {
    int16_t minutes = 99, seconds = 98;
    mci->setReply("status cd length wait", "45:07:12");
    const QString buffer = engine.GetCDLength(minutes, seconds);
    EXPECT_EQ(minutes, 45);
    EXPECT_EQ(seconds, 7);
    EXPECT_EQ(buffer, QString("45:07:12") + QString(22, QChar(0)));

    mci->setReply("status cd length wait", "", MciError::DeviceNotReady);
    EXPECT_EQ(engine.GetCDLength(minutes, seconds), QString(30, QChar(0)));
    EXPECT_EQ(minutes, 45) << "a failed reply leaves the values";
    EXPECT_EQ(seconds, 7);
}

TEST_F(CDengineTest, TrackLengthIsTheUnparsedBuffer) {
    mci->setReply("status cd length track 3", "04:30:00");
    EXPECT_EQ(engine.GetTrackLength(3), QString("04:30:00") + QString(22, QChar(0)));
    mci->setReply("status cd length track 3", "", MciError::OutOfRange);
    EXPECT_EQ(engine.GetTrackLength(3), QString(30, QChar(0)));
}

// Only true and false are answers; an error reply raises CDengineError instead of giving a bool.
TEST_F(CDengineTest, CheckCDReadsTrueAndFalseAndRaisesOnOtherReplies) {
    mci->setReply("status cd media present", "true");
    EXPECT_TRUE(engine.CheckCD());
    mci->setReply("status cd media present", "false");
    EXPECT_FALSE(engine.CheckCD());
    mci->setReply("status cd media present", "", MciError::DeviceNotReady);
    EXPECT_THROW(engine.CheckCD(), CDengineError);
}

// PauseCD sets the flag; each of the three ways of playing clears it, while StopCD does not.
TEST_F(CDengineTest, PausedFlag) {
    EXPECT_FALSE(engine.CheckIfPaused());
    engine.PauseCD();
    EXPECT_TRUE(engine.CheckIfPaused());
    engine.StopCD();
    EXPECT_TRUE(engine.CheckIfPaused()) << "stopping does not clear it";
    engine.PlayCD();
    EXPECT_FALSE(engine.CheckIfPaused());
    engine.PauseCD();
    engine.PlayTrack(2);
    EXPECT_FALSE(engine.CheckIfPaused());
    engine.PauseCD();
    engine.PlayCDFrom(2, 1000);
    EXPECT_FALSE(engine.CheckIfPaused());
}

struct StepCase {
    const char* name;
    bool forward;
    int16_t step;
    QString mode;
    QString position;
    QString move;
};

// Each step switches to milliseconds, reads the position and then plays from the new position if
// the mode is playing, or seeks to it otherwise, before going back to tmsf. Rewinding 5000 from
// 1000 seeks to -4000, with no stop at the start of the disc.
TEST_F(CDengineTest, FastForwardAndReWindMoveInMilliseconds) {
    const QList<StepCase> cases{
        {"forward while playing", true, 5000, "playing", "61000", "play cd from 66000"},
        {"forward while stopped", true, 5000, "stopped", "61000", "seek cd to 66000"},
        {"rewind while playing", false, 5000, "playing", "61000", "play cd from 56000"},
        {"rewind past the start", false, 5000, "paused", "1000", "seek cd to -4000"},
    };
    for (const StepCase& c : cases) {
        mci->setReply("status cd mode", c.mode);
        mci->setReply("status cd position wait", c.position);
        mci->clearCalls();
        c.forward ? engine.FastForward(c.step) : engine.ReWind(c.step);
        EXPECT_EQ(mci->commands(),
                  (QStringList{"set cd time format milliseconds", "status cd position wait",
                               "status cd mode", c.move, "set cd time format tmsf wait"}))
            << c.name;
    }
}

// 2147483000 plus 1000 is 2147484000, past the int32 maximum of 2147483647, so it raises like a
// missing position does; the return to tmsf is still sent last and nothing is played.
TEST_F(CDengineTest, FastForwardFailuresRaiseAndStillReturnToTmsf) {
    const QList<std::pair<QString, int16_t>> cases{
        {"", 1000},           // no position
        {"2147483000", 1000}, // overflow
    };
    for (const auto& [position, step] : cases) {
        mci->setReply("status cd position wait", position);
        mci->clearCalls();
        EXPECT_THROW(engine.FastForward(step), CDengineError) << position.toStdString();
        EXPECT_EQ(mci->commands().last(), "set cd time format tmsf wait");
        EXPECT_FALSE(mci->commands().join('|').contains("play cd from"));
    }
}

// The open fails with InvalidFile, yet NowPlaying holds the given display name and not the path.
TEST_F(CDengineTest, FilePlaySetsNowPlayingEvenWhenOpenFails) {
    mci->setReply("Open /x/broken.mp3 Alias MM", "", MciError::InvalidFile);
    engine.FilePlay("/x/broken.mp3", "broken.mp3");
    EXPECT_EQ(engine.NowPlaying(), "broken.mp3");
    engine.FileStop();
    EXPECT_EQ(engine.NowPlaying(), "broken.mp3") << "stopping keeps the name";
}

// FileNextTrack sends no MCI command; it calls the handler when one is set and does nothing
// otherwise.
TEST_F(CDengineTest, FileNextTrackAsksTheHandler) {
    engine.FileNextTrack(); // without a handler: nothing
    int asked = 0;
    engine.setNextTrackHandler([&] { ++asked; });
    engine.FileNextTrack();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(mci->commands().isEmpty());
}

// Properties are stored values: each getter gives back what its setter stored, and setting them
// sends no command.
TEST_F(CDengineTest, PropertiesStartEmptyAndKeepWhatIsSet) {
    EXPECT_EQ(engine.NowPlaying(), "");
    EXPECT_EQ(engine.TimeRemainInSeconds(), 0);
    EXPECT_FALSE(engine.MediaMode());
    EXPECT_EQ(engine.SkinDir(), "");
    EXPECT_EQ(engine.Track(), 0);
    EXPECT_EQ(engine.Version(), "");
    EXPECT_EQ(engine.DisplayCount(), 0);
    engine.setTimeRemainInSeconds(145);
    engine.setReverseTime(true);
    engine.setSafeMode(true);
    engine.setPlayListVisible(true);
    engine.setSkinDir("/skins/Veskor45/vskcd.txt");
    engine.setMode(true);
    engine.setShowTime(true);
    engine.setDocking(true);
    engine.setChangeSkin(true);
    engine.setRepair(true);
    engine.setNewCD(true);
    engine.setNewCDTrack("D:\\Track05.cda");
    engine.setVersion("6.0");
    engine.setDisplayCount(255);
    engine.setDisplayOn(true);
    EXPECT_EQ(engine.TimeRemainInSeconds(), 145);
    EXPECT_TRUE(engine.ReverseTime() && engine.SafeMode() && engine.PlayListVisible() &&
                engine.Mode() && engine.ShowTime() && engine.Docking() && engine.ChangeSkin() &&
                engine.Repair() && engine.NewCD() && engine.DisplayOn());
    EXPECT_EQ(engine.SkinDir(), "/skins/Veskor45/vskcd.txt");
    EXPECT_EQ(engine.NewCDTrack(), "D:\\Track05.cda");
    EXPECT_EQ(engine.Version(), "6.0");
    EXPECT_EQ(engine.DisplayCount(), 255);
    EXPECT_TRUE(mci->commands().isEmpty()) << "properties send nothing";
}

// A default-built engine takes the interpreter set with replaceShared; it is reset to nullptr
// afterwards so that later tests do not get the fake.
TEST(CDengineDefaultTest, UsesTheProcessInterpreter) {
    auto mci = std::make_shared<FakeMciInterpreter>();
    platform::MciInterpreter::replaceShared(mci);
    CDengine engine;
    engine.PlayCD();
    platform::MciInterpreter::replaceShared(nullptr);
    EXPECT_EQ(mci->commands(), QStringList{"play cd"});
}

} // namespace
