/*
 * Drives the MCI cdaudio device through MciCommandInterpreter against BIN/CUE images built by the
 * test support. Each test points QUILLON_CD_DEVICE at an image, opens it as alias "cd" in tmsf
 * format and checks replies and error codes of command strings. The cases cover the table of
 * contents in tmsf, msf and milliseconds, CD-Text, seeking, playback timing, the exact samples
 * reaching a WAV sink, and discs that are missing, broken, cut or vanish mid-play. Sectors run at
 * 75 per second and 2352 bytes each throughout.
 */
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

// Tracks of 3, 2 and 2.5 seconds: 225, 150 and 188 sectors.
class CdAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        cue = makeDiscImage(dir, "3,2,2.5");
        openDisc(cue);
    }
    // Some tests redirect the sink to a WAV file; resetting it here keeps later tests on fakesink.
    void TearDown() override { qputenv("QUILLON_AUDIO_SINK", "fakesink sync=true"); }

    // Replacing mci destroys any earlier interpreter before the new one opens the path set just
    // above, so a test can switch discs by calling this again.
    void openDisc(const QString& device) {
        qputenv("QUILLON_CD_DEVICE", QFile::encodeName(device));
        mci = std::make_unique<MciCommandInterpreter>();
        mciOk(*mci, "open cdaudio alias cd wait shareable");
        mciOk(*mci, "set cd time format tmsf wait");
    }
    QString send(const QString& command) { return mci->send(command, 30).reply; }
    uint32_t code(const QString& command) { return mci->send(command, 30).code; }

    QTemporaryDir dir;
    QString cue;
    std::unique_ptr<MciCommandInterpreter> mci;
};

TEST_F(CdAudioDeviceTest, AnswersFromTheTableOfContents) {
    // Example: 225 + 150 + 188 = 563 sectors, which is 7 s and 38 frames, hence 00:07:38. Track
    // 3's 188 sectors are 2 s and 38 frames.
    const QList<std::pair<QString, QString>> cases{
        {"status cd media present", "true"},
        {"status cd number of tracks wait", "3"},
        {"status cd length wait", "00:07:38"}, // 563 sectors
        {"status cd length track 1", "00:03:00"},
        {"status cd length track 2", "00:02:00"},
        {"status cd length track 3", "00:02:38"},
        {"status cd position", "01:00:00:00"},
        {"status cd position track 3", "03:00:00:00"},
        {"status cd current track", "1"},
        {"status cd mode", "stopped"},
        {"status cd time format", "tmsf"},
        {"status cd type track 2", "audio"},
    };
    for (const auto& [command, reply] : cases)
        EXPECT_EQ(send(command), reply) << command.toStdString();

    // In msf the position counts from the disc's two-second lead-in, so track 1's first sector
    // reads 00:02:00. In milliseconds, track 2 starts at sector 225, which is 3000 ms, and track
    // 3's 188 sectors give 188 × 1000 / 75 = 2506.67, truncated to 2506.
    mciOk(*mci, "set cd time format msf");
    EXPECT_EQ(send("status cd position"), "00:02:00") << "track 1 starts at MSF 00:02:00";
    EXPECT_EQ(send("status cd length"), "00:07:38");
    mciOk(*mci, "set cd time format milliseconds");
    EXPECT_EQ(send("status cd position track 2"), "3000");
    EXPECT_EQ(send("status cd length track 3"), "2506");
}

// The CD-Text query is ours: the status replies stay as they were, and a disc without CD-Text
// answers empty texts rather than failing.
TEST_F(CdAudioDeviceTest, InfoReadsTheDiscsCdText) {
    // The mixed-case command shows that keywords are matched without regard to case.
    const QList<std::pair<QString, QString>> cases{
        {"info cd title", "Quillon Demo Disc"},     {"info cd artist", "Veskor"},
        {"info cd title track 1", "Morning Light"}, {"info cd title track 3", "Quiet Harbour"},
        {"INFO cd Artist Track 2", "Veskor"},
    };
    for (const auto& [command, reply] : cases) {
        const MciResult result = mci->send(command, 256);
        EXPECT_EQ(result.code, MciError::None) << command.toStdString();
        EXPECT_EQ(result.reply, reply) << command.toStdString();
    }
    // Without the "track" keyword a bare number is refused as an unknown keyword; track 4 does not
    // exist on a three-track disc.
    const QList<std::pair<QString, uint32_t>> refused{
        {"info cd title track 4", MciError::OutOfRange},
        {"info cd title track x", MciError::BadInteger},
        {"info cd", MciError::MissingParameter},
        {"info cd identity", MciError::UnrecognizedKeyword},
        {"info cd title 2", MciError::UnrecognizedKeyword},
        {"info nosuch title", MciError::InvalidDeviceId},
    };
    for (const auto& [command, code] : refused)
        EXPECT_EQ(mci->send(command, 256).code, code) << command.toStdString();

    QTemporaryDir plain;
    // Two 75-sector audio tracks written with no CD-Text: info must succeed with empty replies.
    openDisc(writeDiscImage(plain, {{true, 75}, {true, 75}}));
    for (const char* command : {"info cd title", "info cd artist track 2"}) {
        const MciResult result = mci->send(command, 256);
        EXPECT_EQ(result.code, MciError::None) << command;
        EXPECT_EQ(result.reply, "") << command;
    }
    // A cue file that does not exist makes the device not ready rather than a disc without text.
    openDisc(plain.filePath("missing.cue"));
    EXPECT_EQ(code("info cd title"), MciError::DeviceNotReady);
}

TEST_F(CdAudioDeviceTest, SeekMovesAndStops) {
    // Example for the last row: track 1 plus 3 s is sector 225, which is where track 2 begins.
    const QList<std::pair<QString, QString>> cases{
        {"seek cd to  3", "03:00:00:00"},
        {"seek cd to 2:00:01:05", "02:00:01:05"},
        {"seek cd to start", "01:00:00:00"},
        {"seek cd to 1:00:03:00", "02:00:00:00"}, // past the end of track 1 is in track 2
    };
    for (const auto& [command, position] : cases) {
        EXPECT_EQ(code(command), 0u) << command.toStdString();
        EXPECT_EQ(send("status cd position"), position) << command.toStdString();
        EXPECT_EQ(send("status cd mode"), "stopped") << command.toStdString();
    }
    const QList<std::pair<QString, uint32_t>> refused{
        {"seek cd to  4", MciError::OutOfRange}, {"seek cd to -1", MciError::OutOfRange},
        {"seek cd to  0", MciError::OutOfRange}, {"seek cd to x", MciError::BadInteger},
        {"seek cd", MciError::MissingParameter},
    };
    for (const auto& [command, expected] : refused)
        EXPECT_EQ(code(command), expected) << command.toStdString();
    // The refused rows leave the position of the last accepted seek, track 2's start.
    EXPECT_EQ(send("status cd position"), "02:00:00:00") << "a refused seek does not move";
}

TEST_F(CdAudioDeviceTest, PlaysPausesAndResumesOnThePipelineClock) {
    mciOk(*mci, "play cd");
    EXPECT_EQ(send("status cd mode"), "playing");
    QThread::msleep(600);
    mciOk(*mci, "pause cd");
    EXPECT_EQ(send("status cd mode"), "paused");
    const QString paused = send("status cd position");
    // The positions are zero-padded and fixed-width, so comparing them as strings orders them in
    // time. The bounds allow 10 frames up to 1 s 40 frames for 600 ms of play.
    EXPECT_GE(paused, "01:00:00:10");
    EXPECT_LE(paused, "01:00:01:40");
    QThread::msleep(300);
    EXPECT_EQ(send("status cd position"), paused) << "a paused disc stays where it is";
    mciOk(*mci, "play cd");
    EXPECT_EQ(send("status cd mode"), "playing");
    QThread::msleep(400);
    const QString resumed = send("status cd position");
    EXPECT_GT(resumed, paused);
    // At most 1:40 when paused plus 400 ms (30 frames) is 2:10, so 2:40 leaves a margin while
    // still showing that play did not restart from the track's start.
    EXPECT_LE(resumed, "01:00:02:40") << "resumed where it paused";
    mciOk(*mci, "stop cd wait");
    EXPECT_EQ(send("status cd mode"), "stopped");
    const QString stopped = send("status cd position");
    QThread::msleep(200);
    EXPECT_EQ(send("status cd position"), stopped);
}

TEST_F(CdAudioDeviceTest, PlaysAcrossTrackBoundariesToTheEndOfTheDisc) {
    // Sector 195; track 2 begins at 225, 30 frames or 0.4 s later.
    mciOk(*mci, "seek cd to 1:00:02:45"); // 0.4 s before track 2
    mciOk(*mci, "play cd");
    ASSERT_TRUE(waitUntil([&] { return send("status cd position").startsWith("02:"); },
                          std::chrono::seconds(3)));
    // Track 3's sector 160 of 188; playback stops at its end, one past the last sector, which
    // reads 03:00:02:38.
    mciOk(*mci, "play cd from 3:00:02:10"); // 0.4 s before the end of the disc
    EXPECT_EQ(send("status cd mode"), "playing");
    ASSERT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(3)));
    EXPECT_EQ(send("status cd position"), "03:00:02:38");
    EXPECT_EQ(code("play cd"), 0u) << "play at the end ends at once";
    EXPECT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(2)));
}

TEST_F(CdAudioDeviceTest, TheSinkGetsExactlyTheSamplesOfTheRangePlayed) {
    const QString wav = dir.filePath("out.wav");
    // The new sink takes effect only on a fresh interpreter, hence the reopen below.
    qputenv("QUILLON_AUDIO_SINK", QFile::encodeName("wavenc ! filesink sync=true location=" + wav));
    openDisc(cue); // the sink is chosen when the device first plays
    // From sector 200 up to, but not including, sector 225 + 40 = 265: 65 sectors, 25 of them in
    // track 1 and 40 in track 2.
    mciOk(*mci, "play cd from 1:00:02:50 to 2:00:00:40"); // 65 sectors over a track boundary
    ASSERT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(4)));
    // Closing tears the playback down before the WAV file is read.
    mciOk(*mci, "close all");

    const QByteArray image = readFile(dir.filePath("disc.bin"));
    const QByteArray played = wavData(readFile(wav));
    // Track 1 starts at byte 0 of disc.bin, so sector 200 begins at 200 × 2352.
    const QByteArray expected = image.mid(200 * 2352, 65 * 2352);
    ASSERT_EQ(played.size(), expected.size());
    EXPECT_TRUE(played == expected) << "the samples differ from the image's";
}

TEST_F(CdAudioDeviceTest, MillisecondPositionsRoundTrip) {
    mciOk(*mci, "set cd time format milliseconds");
    // 3000 ms is sector 225, track 2's first sector, as the tmsf reply below shows.
    mciOk(*mci, "seek cd to 3000");
    EXPECT_EQ(send("status cd position wait"), "3000");
    mciOk(*mci, "set cd time format tmsf");
    EXPECT_EQ(send("status cd position"), "02:00:00:00");
    mciOk(*mci, "set cd time format ms");
    // "ms" is accepted as a short form of milliseconds; 999999 ms lies far past the disc's 7.5 s,
    // and neither refused play starts the disc.
    EXPECT_EQ(code("play cd from 999999"), MciError::OutOfRange);
    EXPECT_EQ(code("play cd from -4000"), MciError::OutOfRange);
    EXPECT_EQ(send("status cd mode"), "stopped");
}

TEST_F(CdAudioDeviceTest, DoorCommandsAreRefusedOnAnImage) {
    EXPECT_EQ(code("set cd door open"), MciError::UnsupportedFunction);
    EXPECT_EQ(code("set cd door closed wait"), MciError::UnsupportedFunction);
    EXPECT_EQ(send("status cd media present"), "true") << "the image is still there";
    mciOk(*mci, "close all");
}

struct BrokenCase {
    const char* name;
    std::function<QString(const QTemporaryDir&, const QString&)> make;
};

TEST_F(CdAudioDeviceTest, MissingOrBrokenDiscsAreNotReady) {
    // Each case damages or ignores a fresh valid two-track image in its own scratch folder. "bin
    // cut before its last track" leaves 10 sectors, short of track 1's 75, so the second track has
    // no data at all.
    const QList<BrokenCase> cases{
        {"no drive", [](const QTemporaryDir& d, const QString&) { return d.filePath("sr9"); }},
        {"missing image",
         [](const QTemporaryDir& d, const QString&) { return d.filePath("x.cue"); }},
        {"bin missing",
         [](const QTemporaryDir&, const QString& cue) {
             QFile::remove(QString(cue).replace(".cue", ".bin"));
             return cue;
         }},
        {"garbage cue",
         [](const QTemporaryDir& d, const QString&) {
             writeFile(d.filePath("g.cue"), "TRACK banana\nINDEX 99 77:88:99\n\x01\x02");
             return d.filePath("g.cue");
         }},
        {"bin cut before its last track",
         [](const QTemporaryDir&, const QString& cue) {
             QFile(QString(cue).replace(".cue", ".bin")).resize(10 * 2352);
             return cue;
         }},
        {"empty cue",
         [](const QTemporaryDir& d, const QString&) {
             writeFile(d.filePath("e.cue"), "");
             return d.filePath("e.cue");
         }},
    };
    for (const BrokenCase& c : cases) {
        QTemporaryDir scratch;
        const QString other = makeDiscImage(scratch, "1,1");
        openDisc(c.make(scratch, other));
        EXPECT_EQ(send("status cd mode"), "not ready") << c.name;
        EXPECT_EQ(send("status cd media present"), "false") << c.name;
        // Every query and action on such a disc must fail as not ready with an empty reply, not
        // with partial data.
        for (const char* command : {"status cd number of tracks wait", "status cd length wait",
                                    "status cd position", "play cd", "seek cd to  1"}) {
            const MciResult result = mci->send(command, 30);
            EXPECT_EQ(result.code, MciError::DeviceNotReady) << c.name << ": " << command;
            EXPECT_EQ(result.reply, "") << c.name << ": " << command;
        }
    }
}

TEST_F(CdAudioDeviceTest, AnImageCutInItsLastTrackEndsWhereItIsCut) {
    QFile bin(dir.filePath("disc.bin"));
    // Track 3 starts at sector 225 + 150 = 375; the cut leaves 75 whole sectors of it, and the 100
    // bytes of the part sector are dropped, so the track becomes 00:01:00 long.
    ASSERT_TRUE(bin.resize(450 * 2352 + 100)); // 75 sectors into track 3, mid-sector
    openDisc(cue);
    EXPECT_EQ(send("status cd number of tracks wait"), "3");
    EXPECT_EQ(send("status cd length track 3"), "00:01:00");
    mciOk(*mci, "play cd from 3:00:00:50");
    ASSERT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(3)));
    EXPECT_EQ(send("status cd position"), "03:00:01:00");
}

TEST_F(CdAudioDeviceTest, AnImageThatVanishesWhilePlayingStopsIt) {
    mciOk(*mci, "play cd");
    QThread::msleep(200);
    QFile bin(dir.filePath("disc.bin"));
    ASSERT_TRUE(bin.resize(0));
    ASSERT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(3)));
    // The data vanished about 200 ms into track 1, so play must stop well before 2 seconds.
    EXPECT_LT(send("status cd position"), "01:00:02:00") << "stopped where the data ended";
    EXPECT_EQ(send("status cd number of tracks wait"), "3") << "the table of contents stays";
    // Playing track 2 with the data gone must also stop by itself.
    mciOk(*mci, "play cd from 2");
    EXPECT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(3)));
    mciOk(*mci, "close all");
}

TEST_F(CdAudioDeviceTest, TheNextDiscWorksAfterClosing) {
    QTemporaryDir other;
    // Four one-second tracks, so a reply of 4 shows the new disc's table, not the old one.
    const QString second = makeDiscImage(other, "1,1,1,1", "second");
    mciOk(*mci, "play cd");
    mciOk(*mci, "close all");
    openDisc(second);
    EXPECT_EQ(send("status cd number of tracks wait"), "4");
    mciOk(*mci, "play cd");
    EXPECT_EQ(send("status cd mode"), "playing");
}

} // namespace
