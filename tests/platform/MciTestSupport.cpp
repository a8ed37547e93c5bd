/*
 * Helpers for the audio and MCI tests. Disc images are made either by the make-demo-disc tool or
 * by writing a BIN/CUE pair directly from reproducible sample patterns. imageTrackBytes can slice
 * a track's raw bytes back out of that pair for comparison. MCI helpers send commands that must
 * succeed and poll a device's mode. Other helpers play a one-second disc through a chosen audio
 * sink, run GStreamer pipelines to build test clips, and pull the data chunk out of a WAV file.
 */
#include "tests/platform/MciTestSupport.h"

#include "platform/mci/MciCommandInterpreter.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

#include <gst/gst.h>

#include <gtest/gtest.h>

namespace quillon::test {

// The cue path is returned even when the tool failed; that failure is only recorded as an EXPECT.
QString makeDiscImage(const QTemporaryDir& dir, const QString& lengths, const QString& name) {
    const QString cue = dir.filePath(name + ".cue");
    int exitCode = -1;
    runTool(QStringLiteral(QUILLON_MAKE_DEMO_DISC), {cue, lengths}, &exitCode);
    EXPECT_EQ(exitCode, 0) << "make-demo-disc " << lengths.toStdString();
    return cue;
}

namespace {

// A raw sector is 2352 bytes. Data tracks get a 12-byte sync pattern and then one fixed 16-bit
// value repeated. Audio sectors hold 588 stereo frames of 4 bytes each (588 × 4 = 2352). Each
// sample is computed from the frame number n and the track index, so tracks differ and can be
// rebuilt exactly. The left channel stays in -1000..999 and the right in -800..799. Example: index
// 0, sector 1, frame 0 gives n = 588, so left = 4116 % 2000 - 1000 = -884.
QByteArray trackBytes(const ImageTrack& track, int index) {
    QByteArray bytes(qsizetype(track.sectors) * 2352, '\0');
    for (int sector = 0; sector < track.sectors; ++sector) {
        char* at = bytes.data() + qsizetype(sector) * 2352;
        if (!track.audio) {
            static const char sync[12] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
            std::memcpy(at, sync, sizeof sync);
            for (int i = 12; i < 2352; i += 2)
                qToLittleEndian<qint16>(32763, at + i);
            continue;
        }
        for (int frame = 0; frame < 588; ++frame) {
            const int n = sector * 588 + frame;
            qToLittleEndian<qint16>(qint16((n * 7 + index * 1009) % 2000 - 1000), at + frame * 4);
            qToLittleEndian<qint16>(qint16((n * 13 + index * 331) % 1600 - 800),
                                    at + frame * 4 + 2);
        }
    }
    return bytes;
}

// Minutes, seconds and frames at 75 sectors per second. For example, 4575 sectors make 61 s, which
// prints as "01:01:00".
QString msf(int sectors) {
    return QString::asprintf("%02d:%02d:%02d", sectors / 75 / 60, sectors / 75 % 60, sectors % 75);
}

} // namespace

// All tracks share one BIN file. Each track's INDEX 01 is the BIN size before its bytes are
// appended, so the offsets add up over the tracks. Track numbers start at firstTrack, but the
// sample pattern uses the position i.
QString writeDiscImage(const QTemporaryDir& dir, const QList<ImageTrack>& tracks, int firstTrack,
                       const QString& name) {
    QByteArray bin;
    QString cue = QStringLiteral("FILE \"%1.bin\" BINARY\n").arg(name);
    for (int i = 0; i < tracks.size(); ++i) {
        cue += QString::asprintf("  TRACK %02d %s\n    INDEX 01 ", firstTrack + i,
                                 tracks[i].audio ? "AUDIO" : "MODE1/2352") +
               msf(int(bin.size() / 2352)) + u'\n';
        bin += trackBytes(tracks[i], i);
    }
    writeFile(dir.filePath(name + ".bin"), bin);
    writeFile(dir.filePath(name + ".cue"), cue.toUtf8());
    return dir.filePath(name + ".cue");
}

// The track's start is the sum of the sector sizes of all earlier tracks, so the tracks list must
// match the one used to write the image.
QByteArray imageTrackBytes(const QString& cue, const QList<ImageTrack>& tracks, int index) {
    qsizetype start = 0;
    for (int i = 0; i < index; ++i)
        start += qsizetype(tracks[i].sectors) * 2352;
    return readFile(QString(cue).replace(".cue", ".bin"))
        .mid(start, qsizetype(tracks[index].sectors) * 2352);
}

// Sends with a 128-character reply buffer and fails the test unless the code is 0.
QString mciOk(platform::MciInterpreter& mci, const QString& command) {
    const platform::MciResult result = mci.send(command, 128);
    EXPECT_EQ(result.code, 0u) << command.toStdString();
    return result.reply;
}

bool waitForMode(platform::MciInterpreter& mci, const QString& alias, const QString& mode,
                 std::chrono::milliseconds timeout) {
    // Polls the device's "mode" status until the reply equals the wanted mode or the timeout runs
    // out.
    return waitUntil([&] { return mci.send("status " + alias + " mode", 30).reply == mode; },
                     timeout);
}

// An empty sink unsets the variable so the default sink is used. Both variables are process-wide
// and are set before the interpreter is created. The disc lasts one second, so the mode must reach
// "stopped" within 5 s before everything is closed.
void playOneSecondDisc(const QTemporaryDir& dir, const QByteArray& sink) {
    if (sink.isEmpty())
        qunsetenv("QUILLON_AUDIO_SINK");
    else
        qputenv("QUILLON_AUDIO_SINK", sink);
    qputenv("QUILLON_CD_DEVICE", QFile::encodeName(makeDiscImage(dir, "1")));
    platform::MciCommandInterpreter mci;
    mciOk(mci, "open cdaudio alias cd wait shareable");
    mciOk(mci, "play cd");
    EXPECT_TRUE(waitForMode(mci, "cd", "stopped", std::chrono::seconds(5)));
    mciOk(mci, "close all");
}

void runGstPipeline(const QString& description) {
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    ASSERT_EQ(error, nullptr) << error->message;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits up to 20 s for end of stream or an error. Only end of stream passes.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 20 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    EXPECT_TRUE(message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
        << description.toStdString();
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

// At 25 frames per second and 1024 samples per audio buffer at 44100 Hz, 2 s gives 50 video frames
// and 86 audio buffers, since 88200 / 1024 is truncated to 86.
void makeVideoClip(const QString& path, double seconds) {
    runGstPipeline(QStringLiteral("oggmux name=mux ! filesink location=\"%1\" "
                                  "videotestsrc num-buffers=%2 ! "
                                  "video/x-raw,width=160,height=120,framerate=25/1 ! theoraenc ! "
                                  "mux. audiotestsrc num-buffers=%3 samplesperbuffer=1024 ! "
                                  "audioconvert ! vorbisenc ! mux.")
                       .arg(path)
                       .arg(int(seconds * 25))
                       .arg(int(seconds * 44100 / 1024)));
}

// Walks the RIFF chunks from offset 12. Each chunk has an 8-byte header: a 4-byte id, then a
// little-endian size. A chunk of odd size is followed by one pad byte. The result is the payload
// of the first "data" chunk, or empty when the input is not RIFF/WAVE or has no such chunk.
QByteArray wavData(const QByteArray& wav) {
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (wav.mid(at, 4) == "data")
            return wav.mid(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

} // namespace quillon::test
