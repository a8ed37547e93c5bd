#include "tests/platform/MciTestSupport.h"

#include <QtEndian>

#include <gst/gst.h>

#include <gtest/gtest.h>

namespace quillon::test {

QString makeDiscImage(const QTemporaryDir& dir, const QString& lengths, const QString& name) {
    const QString cue = dir.filePath(name + ".cue");
    int exitCode = -1;
    runTool(QStringLiteral(QUILLON_MAKE_DEMO_DISC), {cue, lengths}, &exitCode);
    EXPECT_EQ(exitCode, 0) << "make-demo-disc " << lengths.toStdString();
    return cue;
}

QString mciOk(platform::MciInterpreter& mci, const QString& command) {
    const platform::MciResult result = mci.send(command, 128);
    EXPECT_EQ(result.code, 0u) << command.toStdString();
    return result.reply;
}

bool waitForMode(platform::MciInterpreter& mci, const QString& alias, const QString& mode,
                 std::chrono::milliseconds timeout) {
    return waitUntil([&] { return mci.send("status " + alias + " mode", 30).reply == mode; },
                     timeout);
}

void runGstPipeline(const QString& description) {
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    ASSERT_EQ(error, nullptr) << error->message;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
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
