// Its own program: which plugins GStreamer has loaded is part of what it checks.
#include "tests/platform/MciTestSupport.h"

#include <QFile>

#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

bool pluginLoaded(const char* name) {
    GstPlugin* plugin = gst_registry_find_plugin(gst_registry_get(), name);
    const bool loaded = plugin && gst_plugin_is_loaded(plugin);
    if (plugin)
        gst_object_unref(plugin);
    return loaded;
}

// One second of CD audio: 75 sectors of 2352 bytes, 16-bit samples.
constexpr qsizetype kSecondOfSamples = 75 * 2352;

TEST(CdAudioSinkTest, ConvertersStandOnlyBeforeASinkThatNeedsThem) {
    QTemporaryDir dir;
    playOneSecondDisc(dir, "fakesink sync=true");
    EXPECT_FALSE(pluginLoaded("audioconvert")) << "a sink that takes the samples as they are";

    // A sink that takes only floats: converted, every sample now four bytes.
    const QString wav = dir.filePath("float.wav");
    playOneSecondDisc(
        dir, QFile::encodeName(
                 "capsfilter caps=audio/x-raw,format=F32LE ! wavenc ! filesink location=" + wav));
    EXPECT_EQ(wavData(readFile(wav)).size(), 2 * kSecondOfSamples);
}

TEST(CdAudioSinkTest, WithNoSoundServerTheDesktopsOutputStillPlaysInRealTime) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/quillon-no-server");
    QTemporaryDir dir;
    const auto started = std::chrono::steady_clock::now();
    playOneSecondDisc(dir, {});
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
}

} // namespace
