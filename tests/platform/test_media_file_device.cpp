/*
 * Plays real audio and video files, made by GStreamer pipelines in a temporary folder, through
 * MciCommandInterpreter under the alias MM. Each test checks the modes, position, length and error
 * codes that status and the other commands report. Playback runs on by itself, so the tests poll
 * for the "stopped" mode with a time limit rather than expecting a call to block until the end.
 */
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

// Encodes `seconds` of a test tone through `encoder` into `path` with GStreamer's own encoders.
void encodeTone(const QString& path, const QString& encoder, double seconds) {
    // num-buffers is the whole number of 1024-sample buffers at 44100 Hz that fits in seconds. For
    // example, 0.8 s gives int(34.45) = 34 buffers, about 789 ms of sound, so the lengths read
    // back are checked with some slack.
    runGstPipeline(
        QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1024 ! "
                       "audio/x-raw,rate=44100,channels=2 ! audioconvert ! %2 ! filesink "
                       "location=\"%3\"")
            .arg(int(seconds * 44100 / 1024))
            .arg(encoder, path));
}

class MediaFileDeviceTest : public ::testing::Test {
protected:
    // Both helpers send with a 30-character buffer, which is large enough for every reply these
    // tests expect.
    QString send(const QString& command) { return mci.send(command, 30).reply; }
    uint32_t code(const QString& command) { return mci.send(command, 30).code; }

    QTemporaryDir dir;
    MciCommandInterpreter mci;
};

struct FileCase {
    const char* name;
    QString file;
    QString encoder;
};

TEST_F(MediaFileDeviceTest, PlaysFilesToTheirEnd) {
    // The last file name holds two blanks, parentheses and the word "alias", all of which parse
    // must keep inside the element.
    const QList<FileCase> cases{
        {"WAV", "tone.wav", "wavenc"},
        {"Ogg Vorbis", "tone.ogg", "vorbisenc ! oggmux"},
        {"MP3", "tone.mp3", "lamemp3enc"},
        {"name with blanks", "my  song (live) alias.wav", "wavenc"},
    };
    for (const FileCase& c : cases) {
        const QString path = dir.filePath(c.file);
        encodeTone(path, c.encoder, 0.8);
        EXPECT_EQ(code("Open " + path + " Alias MM"), 0u) << c.name;
        EXPECT_EQ(send("status MM mode"), "stopped") << c.name;
        EXPECT_EQ(code("Play MM"), 0u) << c.name;
        EXPECT_EQ(send("status MM mode"), "playing") << c.name;
        EXPECT_TRUE(waitForMode(mci, "MM", "stopped", std::chrono::seconds(4)))
            << c.name << ": the end of the stream is noticed";
        const int length = send("status MM length").toInt();
        // A 0.8 s tone is about 789 ms of samples, as worked out in encodeTone; the reported
        // length must lie within 60 of 800.
        EXPECT_NEAR(length, 800, 60) << c.name;
        EXPECT_EQ(code("Close MM"), 0u) << c.name;
    }
}

TEST_F(MediaFileDeviceTest, PlaysVideoFilesWithTheirPictures) {
    const QString path = dir.filePath("clip.ogv");
    makeVideoClip(path, 0.6);
    mciOk(mci, "Open " + path + " Alias MM");
    mciOk(mci, "Play MM");
    EXPECT_EQ(send("status MM mode"), "playing");
    EXPECT_TRUE(waitForMode(mci, "MM", "stopped", std::chrono::seconds(4)));
    mciOk(mci, "Close MM");
}

TEST_F(MediaFileDeviceTest, PausesResumesAndStops) {
    const QString path = dir.filePath("long.wav");
    encodeTone(path, "wavenc", 3);
    mciOk(mci, "open " + path + " alias MM");
    mciOk(mci, "play MM");
    QThread::msleep(300);
    mciOk(mci, "pause MM");
    EXPECT_EQ(send("status MM mode"), "paused");
    const int paused = send("status MM position").toInt();
    // After 300 ms of play the position must be past 100. The same value 200 ms later shows that
    // the paused stream does not advance.
    EXPECT_GT(paused, 100);
    QThread::msleep(200);
    EXPECT_EQ(send("status MM position").toInt(), paused);
    mciOk(mci, "play MM");
    EXPECT_EQ(send("status MM mode"), "playing");
    mciOk(mci, "stop MM");
    EXPECT_EQ(send("status MM mode"), "stopped");
    mciOk(mci, "close MM");
    EXPECT_EQ(code("status MM mode"), MciError::InvalidDeviceId);
}

TEST_F(MediaFileDeviceTest, FilesThatCannotPlayFailAtOpen) {
    writeFile(dir.filePath("notes.txt"), "These are not the sounds you are looking for.\n");
    writeFile(dir.filePath("fake.mp3"), QByteArray(4096, '\x5a'));
    writeFile(dir.filePath("empty.wav"), "");
    // A text file, 4096 equal bytes and an empty file are found but cannot play, while a missing
    // name and the folder itself are not found. After either kind of failure no MM exists, so Play
    // is refused and status has no reply.
    const QList<std::pair<QString, uint32_t>> cases{
        {"notes.txt", MciError::InvalidFile}, {"fake.mp3", MciError::InvalidFile},
        {"empty.wav", MciError::InvalidFile}, {"missing.ogg", MciError::FileNotFound},
        {"", MciError::FileNotFound}, // the folder itself
    };
    for (const auto& [file, expected] : cases) {
        EXPECT_EQ(code("Open " + dir.filePath(file) + " Alias MM"), expected) << file.toStdString();
        EXPECT_EQ(code("Play MM"), MciError::InvalidDeviceId) << file.toStdString();
        EXPECT_EQ(send("status MM mode"), "") << file.toStdString();
    }
}

TEST_F(MediaFileDeviceTest, OnlyOneMMAndCloseAllClosesEverything) {
    const QString first = dir.filePath("a.wav"), second = dir.filePath("b.wav");
    encodeTone(first, "wavenc", 0.5);
    encodeTone(second, "wavenc", 0.5);
    mciOk(mci, "Open " + first + " Alias MM");
    EXPECT_EQ(code("Open " + second + " Alias MM"), MciError::DuplicateAlias);
    mciOk(mci, "Close MM");
    mciOk(mci, "Open " + second + " Alias MM");
    // The CD path does not exist, yet the open succeeds, so "close all" is shown to close a file
    // device and a CD device together.
    qputenv("QUILLON_CD_DEVICE", QFile::encodeName(dir.filePath("none.cue")));
    mciOk(mci, "open cdaudio alias cd wait shareable");
    mciOk(mci, "close all");
    EXPECT_EQ(code("status MM mode"), MciError::InvalidDeviceId);
    EXPECT_EQ(code("status cd mode"), MciError::InvalidDeviceId);
    EXPECT_EQ(code("Stop MM"), MciError::InvalidDeviceId) << "stop without a file is refused";
}

TEST_F(MediaFileDeviceTest, AFilePlayedToItsEndPlaysAgain) {
    const QString path = dir.filePath("short.ogg");
    encodeTone(path, "vorbisenc ! oggmux", 0.4);
    mciOk(mci, "open " + path + " alias MM");
    mciOk(mci, "play MM");
    ASSERT_TRUE(waitForMode(mci, "MM", "stopped", std::chrono::seconds(3)));
    mciOk(mci, "play MM");
    EXPECT_EQ(send("status MM mode"), "playing");
    EXPECT_TRUE(waitForMode(mci, "MM", "stopped", std::chrono::seconds(3)));
}

} // namespace
