// Discs that are not plain audio from track 1: a data track first (mixed mode), a data track
// last (Enhanced CD), data alone, and a disc whose first track is number 4.
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

// A disc image to write: each ImageTrack pairs an audio flag with a length in seconds. firstTrack
// is the number the image gives its first track. MixedMode's false track answers "other" and its
// 40-second track answers "00:00:40", which shows this.
struct Disc {
    const char* name;
    QList<ImageTrack> tracks;
    int firstTrack = 1;
};

// MixedMode has a 60-second data track before two audio tracks of 40 and 30 seconds. Enhanced has
// the same audio first and the data track last. FromTrack4's two audio tracks carry the numbers 4
// and 5 in its image.
const Disc MixedMode{"mixed", {{false, 60}, {true, 40}, {true, 30}}};
const Disc Enhanced{"enhanced", {{true, 40}, {true, 30}, {false, 60}}};
const Disc DataOnly{"data", {{false, 60}}};
const Disc FromTrack4{"from4", {{true, 40}, {true, 30}}, 4};

class CdMixedDiscTest : public ::testing::Test {
protected:
    // openDisc points the sink at a WAV file inside the fixture's temporary folder. Resetting it
    // to a fakesink keeps later code in this process from writing into a folder that is removed
    // with the fixture.
    void TearDown() override { qputenv("QUILLON_AUDIO_SINK", "fakesink sync=true"); }

    // Opens the disc with its sound going to a WAV file of its own.
    void openDisc(const Disc& disc) {
        // Each disc gets its own image and WAV file, named after the disc. Opening several discs
        // in one test therefore never mixes their files.
        cue = writeDiscImage(dir, disc.tracks, disc.firstTrack, disc.name);
        wav = dir.filePath(QString(disc.name) + ".wav");
        // Both variables are set before the new interpreter is made. Assigning it destroys the
        // interpreter of any earlier openDisc.
        qputenv("QUILLON_AUDIO_SINK",
                QFile::encodeName("wavenc ! filesink sync=true location=" + wav));
        qputenv("QUILLON_CD_DEVICE", QFile::encodeName(cue));
        mci = std::make_unique<MciCommandInterpreter>();
        mciOk(*mci, "open cdaudio alias cd wait shareable");
        // In tmsf, positions read track:minutes:seconds:frames, so "01:00:00:00" is the start of
        // track 1.
        mciOk(*mci, "set cd time format tmsf wait");
    }
    QString send(const QString& command) { return mci->send(command, 30).reply; }
    // The numeric result of a command, 0 on success. send() returns the reply text instead.
    uint32_t code(const QString& command) { return mci->send(command, 30).code; }

    // The samples that reached the sink once the device is closed.
    QByteArray played() {
        mciOk(*mci, "close all");
        return wavData(readFile(wav));
    }

    QTemporaryDir dir;
    QString cue;
    QString wav;
    std::unique_ptr<MciCommandInterpreter> mci;
};

TEST_F(CdMixedDiscTest, TracksAreNumberedFromOneAndTypedAudioOrOther) {
    struct Case {
        const Disc& disc;
        QList<std::pair<QString, QString>> replies;
    };
    // FromTrack4 reports its tracks as 1 and 2 and starts at "01:00:00:00": positions are
    // renumbered from one, whatever numbers the image carries.
    const QList<Case> cases{
        {MixedMode,
         {{"status cd number of tracks wait", "3"},
          {"status cd type track 1", "other"},
          {"status cd type track 2", "audio"},
          {"status cd type track 3", "audio"},
          {"status cd length track 2", "00:00:40"}}},
        {Enhanced,
         {{"status cd type track 1", "audio"},
          {"status cd type track 2", "audio"},
          {"status cd type track 3", "other"}}},
        {DataOnly, {{"status cd number of tracks wait", "1"}, {"status cd type track 1", "other"}}},
        {FromTrack4,
         {{"status cd number of tracks wait", "2"},
          {"status cd position", "01:00:00:00"},
          {"status cd length track 1", "00:00:40"},
          {"status cd length track 2", "00:00:30"},
          {"status cd position track 2", "02:00:00:00"},
          {"status cd type track 2", "audio"}}},
    };
    for (const Case& c : cases) {
        openDisc(c.disc);
        for (const auto& [command, reply] : c.replies)
            EXPECT_EQ(send(command), reply) << c.disc.name << ": " << command.toStdString();
    }
    // The disc has only two tracks, so track 3 is out of range even though its image numbers them
    // 4 and 5.
    openDisc(FromTrack4);
    EXPECT_EQ(code("status cd length track 3"), MciError::OutOfRange);
    mciOk(*mci, "seek cd to  2");
    EXPECT_EQ(send("status cd current track"), "2");
}

// Each case plays one range into a fresh sink: exactly the audio sectors of the range arrive,
// never a data sector, and the disc stops where the audio ends.
TEST_F(CdMixedDiscTest, OnlyAudioSectorsReachTheSink) {
    struct Case {
        const char* what;
        const Disc& disc;
        QStringList commands;
        // Example, the second case: MixedMode's track 1 is data, so play begins at index 1, the
        // 40-second track. keep 10 takes its first 10 sectors, and the disc stops at 02:00:00:10.
        QList<int> audioTracks; // whole tracks expected, by index
        int skip = 0;           // sectors not expected at the start of the first one
        int keep = -1;          // sectors expected in all, -1 for all of them
        QString end;
    };
    const QList<Case> cases{
        {"mixed-mode play-through starts after the data",
         MixedMode,
         {"play cd"},
         {1, 2},
         0,
         -1,
         "03:00:00:30"},
        {"a data track asked for starts at the next audio track",
         MixedMode,
         {"play cd from 1:00:00:05 to 2:00:00:10"},
         {1},
         0,
         10,
         "02:00:00:10"},
        {"Enhanced CD play-through ends before its data track",
         Enhanced,
         {"play cd"},
         {0, 1},
         0,
         -1,
         "03:00:00:00"},
        {"a range into the data track ends where the data starts",
         Enhanced,
         {"play cd from 2:00:00:10 to 3:00:00:20"},
         {1},
         10,
         -1,
         "03:00:00:00"},
        {"a disc from track 4 plays through",
         FromTrack4,
         {"seek cd to  1", "play cd"},
         {0, 1},
         0,
         -1,
         "02:00:00:30"},
    };
    for (const Case& c : cases) {
        openDisc(c.disc);
        for (const QString& command : c.commands)
            mciOk(*mci, command);
        // The samples are only compared once the disc has stopped by itself; if it has not stopped
        // within 5 seconds this case fails and the test ends.
        ASSERT_TRUE(waitForMode(*mci, "cd", "stopped", std::chrono::seconds(5))) << c.what;
        EXPECT_EQ(send("status cd position"), c.end) << c.what;
        QByteArray expected;
        for (int track : c.audioTracks)
            expected += imageTrackBytes(cue, c.disc.tracks, track);
        // Each sector holds 2352 bytes. For the fourth case, skip 10 drops the first 23520 bytes
        // of track index 1, and keep -1 passes -1 to mid, which keeps the rest.
        expected =
            expected.mid(qsizetype(c.skip) * 2352, c.keep < 0 ? -1 : qsizetype(c.keep) * 2352);
        const QByteArray sound = played();
        EXPECT_EQ(sound.size(), expected.size()) << c.what;
        // Comparing with == reports only the message on failure instead of printing both sample
        // arrays.
        EXPECT_TRUE(sound == expected) << c.what << ": the samples differ from the image's";
    }
}

TEST_F(CdMixedDiscTest, DataAlonePlaysNothingAndStaysStopped) {
    struct Case {
        const char* what;
        const Disc& disc;
        QString seek;
        QString at;
    };
    const QList<Case> cases{
        {"a pure data disc", DataOnly, "seek cd to start", "01:00:00:00"},
        {"the data track of an Enhanced CD", Enhanced, "seek cd to  3", "03:00:00:00"},
        {"inside it", Enhanced, "seek cd to 3:00:00:30", "03:00:00:30"},
    };
    for (const Case& c : cases) {
        openDisc(c.disc);
        mciOk(*mci, c.seek);
        // Playing a data track is accepted with code 0 but leaves the device stopped where it was.
        EXPECT_EQ(code("play cd"), 0u) << c.what;
        EXPECT_EQ(send("status cd mode"), "stopped") << c.what;
        EXPECT_EQ(send("status cd position"), c.at) << c.what;
        EXPECT_EQ(code("play cd from 1:00:00:00"), 0u) << c.what;
        // 44 bytes is the size of a standard WAV header, so the file holds at most a header and no
        // samples.
        EXPECT_LE(readFile(wav).size(), 44) << c.what << ": no sample reached the sink";
        mciOk(*mci, "close all");
    }
    // While audio is playing, asking for the data track stops the disc and still moves the current
    // track to 3.
    openDisc(Enhanced);
    mciOk(*mci, "play cd from 2:00:00:20");
    EXPECT_EQ(send("status cd mode"), "playing");
    mciOk(*mci, "play cd from 3");
    EXPECT_EQ(send("status cd mode"), "stopped") << "a data track asked for stops the disc";
    EXPECT_EQ(send("status cd current track"), "3");
}

} // namespace
