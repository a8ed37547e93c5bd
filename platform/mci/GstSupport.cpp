#include "platform/mci/GstSupport.h"

#include "platform/GstPluginScope.h"
#include "platform/StartupTrace.h"

#include <mutex>

namespace quillon::platform {

bool ensureGStreamer() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        StartupTrace::mark("GStreamer starting");
        started = gst_init_check(nullptr, nullptr, nullptr);
        StartupTrace::mark("GStreamer started");
    });
    return started;
}

bool ensureGStreamerWithEveryPlugin() {
    if (!ensureGStreamer())
        return false;
    static std::once_flag once;
    std::call_once(once, [] {
        if (GstPluginScope::widen())
            gst_update_registry();
    });
    return true;
}

namespace {

// The sound server's sink made directly spares autoaudiosink's trying of every sink there is, and
// the memory of their plugins.
GstElement* makeDesktopSink() {
    if (GstElement* pulse = gst_element_factory_make("pulsesink", nullptr)) {
        // Half a second queued at the server, topped up a tenth at a time: the server sleeps
        // between top-ups instead of waking every few milliseconds. A stop or seek flushes it.
        g_object_set(pulse, "buffer-time", gint64(500000), "latency-time", gint64(100000), nullptr);
        // Ready means connected: a sink that cannot reach a server is no use.
        if (gst_element_set_state(pulse, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
            return pulse;
        gst_element_set_state(pulse, GST_STATE_NULL);
        gst_object_unref(gst_object_ref_sink(pulse));
    }
    // autoaudiosink falls back to a fake sink that keeps time when there is no sound device.
    return gst_element_factory_make("autoaudiosink", nullptr);
}

} // namespace

GstElement* makeAudioSink() {
    const QByteArray description = qgetenv("QUILLON_AUDIO_SINK");
    if (description.trimmed().isEmpty())
        return makeDesktopSink();
    GError* parseError = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description.constData(), TRUE, &parseError);
    if (parseError) {
        qWarning("QUILLON_AUDIO_SINK \"%s\": %s", description.constData(), parseError->message);
        g_error_free(parseError);
        if (bin)
            gst_object_unref(bin);
        return nullptr;
    }
    return bin;
}

bool takesAsIs(GstElement* sink, GstCaps* caps) {
    // autoaudiosink chooses its device, and so what it takes, only when it starts.
    GstElementFactory* factory = gst_element_get_factory(sink);
    if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "autoaudiosink") == 0)
        return false;
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (!pad)
        return false;
    const bool taken = gst_pad_query_accept_caps(pad, caps);
    gst_object_unref(pad);
    return taken;
}

GstElement* makeVideoSink() {
    const bool display =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QUILLON_AUDIO_SINK") && display)
        return nullptr;
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

} // namespace quillon::platform
