// Its own program: the plugins GStreamer registers are fixed when it starts.
#include "platform/GstPluginScope.h"
#include "platform/mci/GstSupport.h"
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

// The two variables narrowToCdPlayback sets. They stay in the process environment, so the first
// test unsets them at its end.
const char* const kScopeVariables[] = {"GST_REGISTRY_1_0", "GST_PLUGIN_SYSTEM_PATH_1_0"};

bool registered(const char* plugin) {
    // gst_registry_find_plugin returns a reference that has to be released.
    GstPlugin* found = gst_registry_find_plugin(gst_registry_get(), plugin);
    if (found)
        gst_object_unref(found);
    return found != nullptr;
}

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

QStringList links(const QString& folder) {
    QStringList names;
    // QDir::System also lists broken symbolic links, so links whose targets are gone still appear.
    // A plain file shows an empty target.
    for (const QFileInfo& link : QDir(folder).entryInfoList(QDir::Files | QDir::System, QDir::Name))
        names << link.fileName() + QStringLiteral(" -> ") + link.symLinkTarget();
    return names;
}

TEST(GstPluginScopeTest, LinksTheInstalledDiscPluginsAndLeavesAUsersOwnChoice) {
    QTemporaryDir dir;
    const QString installed = dir.filePath("installed");
    const QString cache = dir.filePath("cache");
    const QString linkFolder = cache + "/gstreamer-cd-plugins";
    QDir().mkpath(installed);
    QDir().mkpath(linkFolder);
    // Empty files stand for installed plugins. libgstapp.so is missing at first, so the first call
    // declines and sets nothing.
    for (const char* plugin : {"coreelements", "alsa", "playback", "vorbis"})
        touch(installed + "/libgst" + plugin + ".so");
    EXPECT_FALSE(GstPluginScope::narrowToCdPlayback(cache, installed))
        << "no appsrc where the build found the plugins: GStreamer looks for itself";
    EXPECT_FALSE(qEnvironmentVariableIsSet("GST_REGISTRY_1_0"));
    touch(installed + "/libgstapp.so");
    // Left from another installation: a plugin no longer of the set, one since moved, a stray
    // file.
    ASSERT_TRUE(QFile::link(installed + "/libgstplayback.so", linkFolder + "/libgstplayback.so"));
    // This link points at a file that does not exist.
    ASSERT_TRUE(QFile::link(dir.filePath("gone.so"), linkFolder + "/libgstapp.so"));
    touch(linkFolder + "/so");

    // With GST_PLUGIN_PATH set, narrowing is declined and neither variable is set.
    qputenv("GST_PLUGIN_PATH", QFile::encodeName(dir.filePath("mine")));
    EXPECT_FALSE(GstPluginScope::narrowToCdPlayback(cache, installed));
    for (const char* name : kScopeVariables)
        EXPECT_FALSE(qEnvironmentVariableIsSet(name)) << name << ": the user's plugins stand";
    qunsetenv("GST_PLUGIN_PATH");

    // Only alsa, app and coreelements are linked. playback and vorbis are left out, and the stale
    // links and the stray file "so" are gone.
    ASSERT_TRUE(GstPluginScope::narrowToCdPlayback(cache, installed));
    EXPECT_EQ(links(linkFolder),
              QStringList({"libgstalsa.so -> " + installed + "/libgstalsa.so",
                           "libgstapp.so -> " + installed + "/libgstapp.so",
                           "libgstcoreelements.so -> " + installed + "/libgstcoreelements.so"}));
    EXPECT_EQ(qEnvironmentVariable("GST_PLUGIN_SYSTEM_PATH_1_0"), linkFolder);
    EXPECT_EQ(qEnvironmentVariable("GST_REGISTRY_1_0"), cache + "/gstreamer-cd.bin");

    // restoreFor takes both variables out of a child's environment.
    QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
    GstPluginScope::restoreFor(child);
    for (const char* name : kScopeVariables)
        EXPECT_FALSE(child.contains(name)) << name << ": a program started gets the user's own";

    // Widening drops the narrowed plugin path and switches to a registry of all plugins. A second
    // call returns false.
    EXPECT_TRUE(GstPluginScope::widen());
    EXPECT_FALSE(qEnvironmentVariableIsSet("GST_PLUGIN_SYSTEM_PATH_1_0"));
    EXPECT_EQ(qEnvironmentVariable("GST_REGISTRY_1_0"), cache + "/gstreamer-all.bin");
    EXPECT_FALSE(GstPluginScope::widen()) << "once";
    for (const char* name : kScopeVariables)
        qunsetenv(name);
}

// A real GStreamer: the disc plays with its plugins alone, a media file after it with every
// plugin, and the user's registry cache is left as it was.
TEST(GstPluginScopeTest, PlaysADiscWithItsPluginsAloneAndAMediaFileWithAll) {
    ASSERT_FALSE(gst_is_initialized());
    QTemporaryDir dir;
    // Points the default cache at the temporary folder. A user registry is filled with known text,
    // so any change to it shows.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    const QString userRegistry = dir.filePath("cache/gstreamer-1.0/registry.bin");
    QDir().mkpath(QFileInfo(userRegistry).path());
    QFile user(userRegistry);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("the user's own");
    user.close();

    ASSERT_TRUE(GstPluginScope::narrowToCdPlayback(GstPluginScope::defaultCacheFolder()));
    // Narrowing comes before GStreamer starts, since the plugins are fixed then. The assertion
    // above shows nothing in this process started it earlier.
    ASSERT_TRUE(ensureGStreamer());
    EXPECT_TRUE(registered("coreelements"));
    EXPECT_FALSE(registered("playback"));

    const QString wav = dir.filePath("disc.wav");
    playOneSecondDisc(dir, QFile::encodeName("wavenc ! filesink location=" + wav));
    // 75 sectors of 2352 bytes, 176400 bytes, are one second of disc audio.
    EXPECT_EQ(wavData(readFile(wav)).size(), 75 * 2352) << "the whole second, through wavenc";

    qputenv("QUILLON_AUDIO_SINK", "fakesink sync=true");
    MciCommandInterpreter mci;
    EXPECT_EQ(mci.send("Open " + wav + " Alias MM", 30).code, 0u);
    // Opening a media file makes the full plugin set available: playback is registered now.
    EXPECT_TRUE(registered("playback"));
    EXPECT_EQ(mci.send("Play MM", 30).code, 0u);
    EXPECT_TRUE(waitForMode(mci, "MM", "stopped", std::chrono::seconds(4)));
    EXPECT_NEAR(mci.send("status MM length", 30).reply.toInt(), 1000, 60);
    mciOk(mci, "close all");

    EXPECT_EQ(readFile(userRegistry), "the user's own");
    // QDir::count includes "." and "..", so 3 means the registry file alone.
    EXPECT_EQ(QDir(QFileInfo(userRegistry).path()).count(), 3u) << "no other file beside it";
    EXPECT_TRUE(QFileInfo::exists(GstPluginScope::defaultCacheFolder() + "/gstreamer-all.bin"));
}

} // namespace
