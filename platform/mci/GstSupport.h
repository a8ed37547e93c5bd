#pragma once

#include <QString>

#include <gst/gst.h>

namespace quillon::platform {

// GStreamer set up once for the process; false when it cannot start. A call while another
// thread sets it up waits for that set-up.
bool ensureGStreamer();
// The same with every installed plugin registered, as media files need; the first call in a
// process that started with the disc's plugins alone scans the rest.
bool ensureGStreamerWithEveryPlugin();

// The sink for all sound: the bin QUILLON_AUDIO_SINK describes, else the desktop's output, the
// sound server (pulsesink, ready and connected) or, where none answers, whatever device
// autoaudiosink finds. With no sound device the desktop's output still runs in real time. Null,
// with a warning that names the fault, when the description does not parse.
GstElement* makeAudioSink();
// Whether `sink` takes samples of `caps` as they are, so that no converter need stand before it.
bool takesAsIs(GstElement* sink, GstCaps* caps);
// The sink for the pictures of video files: a fake one while QUILLON_AUDIO_SINK redirects sound
// (tests) or where there is no display to show them on (their sound still plays), else null for
// GStreamer's own choice, which opens a video window.
GstElement* makeVideoSink();

// Owns one reference to a GStreamer object.
template <typename T> class GstRef {
public:
    GstRef() = default;
    explicit GstRef(T* object) : m_object(object) {}
    ~GstRef() { reset(); }
    GstRef(const GstRef&) = delete;
    GstRef& operator=(const GstRef&) = delete;
    GstRef(GstRef&& other) noexcept : m_object(other.release()) {}
    GstRef& operator=(GstRef&& other) noexcept {
        reset(other.release());
        return *this;
    }
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T* release() {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    void reset(T* object = nullptr) {
        if (m_object)
            gst_object_unref(m_object);
        m_object = object;
    }

private:
    T* m_object = nullptr;
};

} // namespace quillon::platform
