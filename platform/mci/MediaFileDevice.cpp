/*
 * Drives one GStreamer playbin as the device for a media file. open checks the file, builds the
 * pipeline with its sinks and prerolls it, refusing an unplayable file before any play. Each
 * execute first drains end and error messages from the bus through poll. It then sets the pipeline
 * state and the motion and ended flags that status reports; only play and resume leave the
 * pipeline playing.
 */
#include "platform/mci/MediaFileDevice.h"

#include <QFileInfo>

namespace quillon::platform {
namespace {

// How long opening may take to learn that a file plays: its type found and its first samples
// decoded.
constexpr GstClockTime OpenTimeout = 5 * GST_SECOND;

} // namespace

std::unique_ptr<MediaFileDevice> MediaFileDevice::open(const QString& path, uint32_t& error) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        error = MciError::FileNotFound;
        return nullptr;
    }
    if (!ensureGStreamerWithEveryPlugin()) {
        error = MciError::Hardware;
        return nullptr;
    }
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
        error = MciError::Hardware;
        return nullptr;
    }
    // From here on the device owns the playbin, so an early return destroys it and its destructor
    // takes the pipeline back to NULL.
    std::unique_ptr<MediaFileDevice> device(
        new MediaFileDevice(GST_ELEMENT(gst_object_ref_sink(playbin))));

    GstElement* audioSink = makeAudioSink();
    if (!audioSink) {
        error = MciError::Hardware;
        return nullptr;
    }
    g_object_set(playbin, "audio-sink", audioSink, nullptr);
    // A missing video sink is no error: the video-sink property is then left unset.
    if (GstElement* videoSink = makeVideoSink())
        g_object_set(playbin, "video-sink", videoSink, nullptr);
    // The absolute path goes through the local file-name encoding before it becomes a file URI;
    // g_object_set copies the string, so it is freed straight after.
    gchar* uri =
        gst_filename_to_uri(QFile::encodeName(file.absoluteFilePath()).constData(), nullptr);
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);

    // A file that cannot be played is refused here, not at play.
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    // Waits up to OpenTimeout for the preroll to finish or fail; a timeout returns no message and
    // also counts as an unplayable file.
    GstMessage* message =
        gst_bus_timed_pop_filtered(device->m_bus.get(), OpenTimeout,
                                   GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    const bool prerolled = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (message)
        gst_message_unref(message);
    if (!prerolled) {
        error = MciError::InvalidFile;
        return nullptr;
    }
    return device;
}

MediaFileDevice::MediaFileDevice(GstElement* playbin)
    : m_playbin(playbin), m_bus(gst_element_get_bus(playbin)) {}

MediaFileDevice::~MediaFileDevice() {
    // Going to NULL lets a file sink finish what it writes.
    gst_element_set_state(m_playbin.get(), GST_STATE_NULL);
}

void MediaFileDevice::poll() {
    // Drains all pending end and error messages, so a file that finished while playing is paused
    // and reads "stopped" at the next command.
    while (GstMessage* message = gst_bus_pop_filtered(
               m_bus.get(), GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        gst_message_unref(message);
        // The end of the stream, or a failure midway: either way nothing more sounds.
        m_ended = true;
        if (m_motion == Motion::Playing)
            gst_element_set_state(m_playbin.get(), GST_STATE_PAUSED);
        m_motion = Motion::Stopped;
    }
}

MciResult MediaFileDevice::execute(const MciCommand& command) {
    poll();
    const QString& verb = command.verb;
    if (verb == u"status")
        return status(command);
    if (verb != u"play" && verb != u"pause" && verb != u"resume" && verb != u"stop" &&
        verb != u"seek")
        return mciFailed(MciError::UnrecognizedCommand);

    // play always plays, but resume acts only from pause; pause acts only while playing, and each
    // otherwise returns success without change.
    if (verb == u"play" || (verb == u"resume" && m_motion == Motion::Paused)) {
        if (m_ended) { // a file played to its end plays again from its start
            gst_element_seek_simple(m_playbin.get(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
            m_ended = false;
        }
        gst_element_set_state(m_playbin.get(), GST_STATE_PLAYING);
        m_motion = Motion::Playing;
    } else if (verb == u"pause" && m_motion == Motion::Playing) {
        gst_element_set_state(m_playbin.get(), GST_STATE_PAUSED);
        m_motion = Motion::Paused;
    } else if (verb == u"stop") {
        // Stop pauses without seeking, so the position stays where playback stopped.
        gst_element_set_state(m_playbin.get(), GST_STATE_PAUSED);
        m_motion = Motion::Stopped;
    } else if (verb == u"seek") {
        // Needs exactly "to" and one value: "seek MM to 12000" seeks 12 s; "start" means 0; a
        // negative or non-numeric value gives BadInteger.
        if (command.words.size() != 2 || command.words[0] != u"to")
            return mciFailed(MciError::MissingParameter);
        bool ok = true;
        const QString& to = command.words[1];
        const qlonglong ms = to == u"start" ? 0 : to.toLongLong(&ok);
        if (!ok || ms < 0)
            return mciFailed(MciError::BadInteger);
        // The seek clears the ended flag, so a later play starts from here rather than from 0.
        gst_element_set_state(m_playbin.get(), GST_STATE_PAUSED);
        gst_element_seek_simple(m_playbin.get(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                                ms * GST_MSECOND);
        m_ended = false;
        m_motion = Motion::Stopped;
    }
    return mciDone();
}

bool MediaFileDevice::queryTime(bool duration, gint64& value) const {
    value = 0;
    const bool known = duration
                           ? gst_element_query_duration(m_playbin.get(), GST_FORMAT_TIME, &value)
                           : gst_element_query_position(m_playbin.get(), GST_FORMAT_TIME, &value);
    return known && value >= 0;
}

MciResult MediaFileDevice::status(const MciCommand& command) {
    // The words are joined by single spaces, so the two-word item "time format" compares as one
    // string.
    const QString item = command.words.join(u' ');
    if (item == u"mode") {
        return mciReply(m_motion == Motion::Playing  ? QStringLiteral("playing")
                        : m_motion == Motion::Paused ? QStringLiteral("paused")
                                                     : QStringLiteral("stopped"));
    }
    if (item == u"length" || item == u"position") {
        // An MP3's length is known only a while after it starts: until then, 0.
        gint64 time = 0;
        queryTime(item == u"length", time);
        // Nanoseconds divide down to whole milliseconds, e.g. 3 500 000 000 ns gives "3500".
        return mciReply(QString::number(time / GST_MSECOND));
    }
    if (item == u"time format")
        return mciReply(QStringLiteral("milliseconds"));
    if (item == u"ready")
        return mciReply(QStringLiteral("true"));
    return mciFailed(item.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword);
}

} // namespace quillon::platform
