#include "platform/mci/GstSupport.h"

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

GstElement* makeAudioSink() {
    const QByteArray description = qgetenv("QUILLON_AUDIO_SINK");
    if (description.trimmed().isEmpty()) {
        // autoaudiosink falls back to a fake sink that keeps time when there is no sound device.
        return gst_element_factory_make("autoaudiosink", nullptr);
    }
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
