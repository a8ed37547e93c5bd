/*
 * Plays an audio CD through a GStreamer pipeline in response to textual MCI commands. execute
 * first polls for disc changes and for the end or failure of playback. It then routes the status,
 * set and info queries, and the motion verbs play, seek, stop, pause and resume, which fail unless
 * ready() holds. Positions are kept as sector numbers and converted to and from the tmsf, msf or
 * millisecond time format on the way in and out. The pipeline and its streamer are made on the
 * first play and reused; stopPlaying returns the pipeline to READY and records where playback got
 * to.
 */
#include "platform/mci/CdAudioDevice.h"

#include "platform/StartupTrace.h"
#include "platform/mci/CdDoorQueue.h"
#include "platform/mci/CdDriveWatcher.h"
#include "platform/mci/CdStartPreparation.h"
#include "platform/mci/CdStreamer.h"

#include <gst/app/gstappsrc.h>

#include <algorithm>
#include <vector>

namespace quillon::platform {
namespace {

// Values are padded to at least two digits and never cut: 7 gives "07" and 123 stays "123".
QString twoDigits(int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// mm:ss:ff of a number of sectors.
QString minutesSecondsFrames(int64_t sectors) {
    // With S sectors a second, 61·S + 3 sectors read as 00:… no: they read 01:01:03.
    return twoDigits(sectors / (60 * CdSectorsPerSecond)) + u':' +
           twoDigits(sectors / CdSectorsPerSecond % 60) + u':' +
           twoDigits(sectors % CdSectorsPerSecond);
}

int64_t sectorsToMs(int64_t sectors) {
    // Multiplying before dividing keeps fractions of a second until the final division, which
    // rounds down.
    return sectors * 1000 / CdSectorsPerSecond;
}

// "a[:b[:c[:d]]]" as up to `most` numbers; empty fields are 0.
std::optional<QList<int>> colonFields(const QString& text, int most) {
    // "2::5" with three fields gives 2, 0, 5 and "7" gives 7, 0, 0. More fields than `most`, text
    // that is not a number, or a negative value gives none.
    const QStringList parts = text.split(u':');
    if (parts.size() > most)
        return std::nullopt;
    QList<int> fields;
    for (const QString& part : parts) {
        bool ok = part.isEmpty();
        const int value = ok ? 0 : part.toInt(&ok);
        if (!ok || value < 0)
            return std::nullopt;
        fields << value;
    }
    while (fields.size() < most)
        fields << 0;
    return fields;
}

constexpr int32_t MsfOffset = 2 * CdSectorsPerSecond; // track 1 starts at MSF 00:02:00

} // namespace

// Without a factory, each reader is a CdSectorReader opened on the drive's name.
CdAudioDevice::CdAudioDevice(const QString& device, CdSectorSourceFactory open)
    : m_device(device), m_openReader(open ? std::move(open) : [](const QString& drive) {
          return std::unique_ptr<CdSectorSource>(std::make_unique<CdSectorReader>(drive));
      }) {
    // A disc status and table of contents prepared earlier for this device are used when
    // available; otherwise the contents are read now.
    if (std::optional<CdStartPreparation::Disc> prepared = CdStartPreparation::take(device)) {
        m_discStatus = prepared->status;
        m_toc = std::move(prepared->toc);
    } else {
        m_discStatus = readCdToc(device, m_toc);
    }
    StartupTrace::mark("disc contents read");
    m_position = m_toc.discStart();
    // Only a named device that is not an image and has a drive gets a watcher for disc changes.
    if (!device.isEmpty() && !isCdImage(device) && m_discStatus != CdDiscStatus::NoDrive)
        m_watcher = std::make_unique<CdDriveWatcher>(device, m_discStatus);
}

CdAudioDevice::~CdAudioDevice() {
    // The pipeline's threads call into the streamer: they end first.
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    m_streamer.reset();
}

MciResult CdAudioDevice::execute(const MciCommand& command) {
    // Polling first makes every command see the end of a range, errors and disc changes since the
    // previous command.
    poll();
    const QString& verb = command.verb;
    if (verb == u"status")
        return status(command);
    if (verb == u"set")
        return set(command);
    if (verb == u"info")
        return info(command);
    if (verb != u"play" && verb != u"seek" && verb != u"stop" && verb != u"pause" &&
        verb != u"resume")
        return mciFailed(MciError::UnrecognizedCommand);
    // Queries are routed above whether or not a disc is ready; the motion verbs below need one.
    if (!ready())
        return mciFailed(MciError::DeviceNotReady);
    if (verb == u"play")
        return play(command);
    if (verb == u"seek")
        return seek(command);
    // stop, pause and resume take no further words.
    if (!command.words.isEmpty())
        return mciFailed(MciError::UnrecognizedKeyword);
    // Pause while not playing and resume while not paused change nothing and still succeed.
    if (verb == u"stop") {
        stopPlaying();
    } else if (verb == u"pause" && m_motion == Motion::Playing) {
        gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
        m_motion = Motion::Paused;
    } else if (verb == u"resume" && m_motion == Motion::Paused) {
        gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
        m_motion = Motion::Playing;
    }
    return mciDone();
}

// Takes in what happened since the last command: the end of the range, a pipeline error, and
// on a real drive a disc put in or taken out.
void CdAudioDevice::poll() {
    // A new watcher serial means the disc changed: playback stops, the contents are taken again,
    // the position returns to the disc start and the streamer is told.
    if (m_watcher && m_watcher->serial() != m_discSerial) {
        stopPlaying();
        m_discStatus = m_watcher->current(m_toc, m_discSerial);
        m_position = m_toc.discStart();
        if (m_streamer)
            m_streamer->discChanged();
    }
    // There is nothing to read with no pipeline or when stopped, since stopPlaying already emptied
    // the bus.
    if (!m_bus || m_motion == Motion::Stopped)
        return;
    while (GstMessage* message = gst_bus_pop_filtered(
               m_bus.get(), GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        const bool ended = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        gst_message_unref(message);
        // At end of stream, the sector where the streamer's data ended replaces the position that
        // stopPlaying records; after an error, the current position is kept.
        const int32_t reached = ended ? m_streamer->endedAt() : position();
        stopPlaying();
        m_position = reached;
    }
}

int32_t CdAudioDevice::position() {
    if (m_motion == Motion::Stopped)
        return m_position;
    gint64 played = 0;
    // A failed query or a negative time counts as the start of the range.
    if (!gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &played) || played < 0)
        played = 0;
    // Two seconds played from sector 1000 give 1000 + 2·S, capped at the range's end.
    const int64_t sectors = gst_util_uint64_scale(uint64_t(played), CdSectorsPerSecond, GST_SECOND);
    return int32_t(std::min<int64_t>(m_from + sectors, m_to));
}

bool CdAudioDevice::ensurePipeline() {
    if (m_pipeline)
        return true;
    if (!ensureGStreamer())
        return false;
    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "rate",
                                        G_TYPE_INT, 44100, "channels", G_TYPE_INT, 2, "layout",
                                        G_TYPE_STRING, "interleaved", nullptr);
    GstElement* sink = makeAudioSink();
    GstElement* source = gst_element_factory_make("appsrc", nullptr);
    // Converters only for a sink that cannot take the disc's samples as they are (the sound
    // server and files take them): each costs a plugin's memory and a copy of every buffer.
    const bool convert = sink && !takesAsIs(sink, caps);
    std::vector<GstElement*> chain{source};
    if (convert) {
        chain.push_back(gst_element_factory_make("audioconvert", nullptr));
        chain.push_back(gst_element_factory_make("audioresample", nullptr));
    }
    chain.push_back(sink);
    // The pipeline's floating reference is sunk so that the GstRef owns it.
    GstRef<GstElement> pipeline(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("cdaudio"))));
    // If any element could not be made, each one that was made is sunk and released, since none is
    // in a bin yet; the pipeline goes with its GstRef.
    if (std::find(chain.begin(), chain.end(), nullptr) != chain.end()) {
        for (GstElement* element : chain)
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        gst_caps_unref(caps);
        return false;
    }
    for (GstElement* element : chain)
        gst_bin_add(GST_BIN(pipeline.get()), element);
    for (size_t i = 1; i < chain.size(); ++i) {
        // On a link failure the elements are already in the pipeline and are released with it, and
        // m_pipeline stays empty, so the next play tries again.
        if (!gst_element_link(chain[i - 1], chain[i])) {
            gst_caps_unref(caps);
            return false;
        }
    }
    // Half a second queued: enough against a drive's hiccups, little to throw away on a seek.
    g_object_set(source, "caps", caps, "format", GST_FORMAT_TIME, "block", FALSE, "max-bytes",
                 guint64(CdSectorsPerSecond / 2 * CdSectorBytes), "min-percent", 50, nullptr);
    gst_caps_unref(caps);

    // The streamer exists exactly when the pipeline does, so every state other than Stopped can
    // use both.
    m_streamer = std::make_unique<CdStreamer>(m_device, GST_APP_SRC(source), m_openReader);
    m_bus.reset(gst_element_get_bus(pipeline.get()));
    StartupTrace::mark("CD pipeline made");
    // The pipeline is stored last, so any failure above leaves m_pipeline empty.
    m_pipeline = std::move(pipeline);
    return true;
}

void CdAudioDevice::startPlaying(int32_t from, int32_t to) {
    // Stopping first cancels the old range's streaming and clears its bus messages.
    stopPlaying();
    // The position is set even if the pipeline cannot be made; motion then stays Stopped and play
    // reports a hardware failure.
    m_position = from;
    if (!ensurePipeline())
        return;
    m_from = from;
    // A range never ends before it starts.
    m_to = std::max(from, to);
    // The source takes data only once it has left READY, which setting the state does at once.
    gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
    m_streamer->start(m_from, m_to);
    m_motion = Motion::Playing;
    StartupTrace::mark("CD playing");
}

void CdAudioDevice::stopPlaying() {
    if (m_motion == Motion::Stopped)
        return;
    // The position is read while motion still says playing or paused, so the pipeline's time is
    // used.
    m_position = position();
    m_streamer->cancel();
    gst_element_set_state(m_pipeline.get(), GST_STATE_READY);
    // What the pipeline said before going down belongs to the range just left.
    gst_bus_set_flushing(m_bus.get(), TRUE);
    gst_bus_set_flushing(m_bus.get(), FALSE);
    m_motion = Motion::Stopped;
}

MciResult CdAudioDevice::play(const MciCommand& command) {
    const bool hasFrom = command.has(QStringLiteral("from"));
    const bool hasTo = command.has(QStringLiteral("to"));
    // Words come in pairs of keyword and value: "from 5 to" is a missing parameter and "from 5 at
    // 7" an unrecognised keyword.
    for (qsizetype i = 0; i < command.words.size(); i += 2)
        if ((command.words[i] != u"from" && command.words[i] != u"to") ||
            i + 1 >= command.words.size())
            return mciFailed(i + 1 >= command.words.size() ? MciError::MissingParameter
                                                           : MciError::UnrecognizedKeyword);
    uint32_t error = MciError::None;
    // Without "from", play starts at the current position.
    std::optional<int32_t> from = hasFrom ? parsePosition(command.valueAfter("from"), error)
                                          : std::optional<int32_t>(position());
    std::optional<int32_t> to =
        hasTo ? parsePosition(command.valueAfter("to"), error) : std::optional<int32_t>();
    // The error comes from whichever parsePosition call failed.
    if (!from || (hasTo && !to))
        return mciFailed(error);
    // Without "to", the range ends where m_toc.audioEnd places it for the start.
    if (!to)
        to = m_toc.audioEnd(*from);
    if (*to < *from)
        return mciFailed(MciError::OutOfRange);
    // Data sectors played as samples are full-scale noise: a range starts at the first audio
    // sector it holds and ends where data begins. A range of data alone plays nothing.
    const int32_t asked = *from;
    from = m_toc.audioFrom(asked);
    // With no audio to play, the device stops, keeps the asked position and still reports success.
    if (!from || *from >= *to) {
        stopPlaying();
        m_position = asked;
        return mciDone();
    }
    to = std::min(*to, m_toc.audioEnd(*from));

    // A bare play while playing or paused keeps the current range.
    if (!hasFrom && !hasTo && m_motion != Motion::Stopped) {
        // Play while playing goes on; play while paused resumes where it paused.
        if (m_motion == Motion::Paused)
            gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
        m_motion = Motion::Playing;
        return mciDone();
    }
    startPlaying(*from, *to);
    return m_motion == Motion::Playing ? mciDone() : mciFailed(MciError::Hardware);
}

MciResult CdAudioDevice::seek(const MciCommand& command) {
    // Seek takes exactly "to X": "seek" and "seek to" are missing parameters, and "seek at 5" is
    // an unrecognised keyword.
    if (command.words.size() != 2 || command.words[0] != u"to")
        return mciFailed(command.words.size() < 2 ? MciError::MissingParameter
                                                  : MciError::UnrecognizedKeyword);
    const QString& target = command.words[1];
    uint32_t error = MciError::None;
    // "start" is the disc start and "end" the leadout; anything else is read in the current time
    // format.
    std::optional<int32_t> lsn = target == u"start" ? std::optional<int32_t>(m_toc.discStart())
                                 : target == u"end" ? std::optional<int32_t>(m_toc.leadout)
                                                    : parsePosition(target, error);
    if (!lsn)
        return mciFailed(error);
    // A seek always leaves the device stopped at the new position.
    stopPlaying();
    m_position = *lsn;
    return mciDone();
}

MciResult CdAudioDevice::set(const MciCommand& command) {
    const QStringList& w = command.words;
    // "ms" is accepted as a synonym for milliseconds.
    if (w.size() == 3 && w[0] == u"time" && w[1] == u"format") {
        if (w[2] == u"tmsf")
            m_format = TimeFormat::Tmsf;
        else if (w[2] == u"msf")
            m_format = TimeFormat::Msf;
        else if (w[2] == u"milliseconds" || w[2] == u"ms")
            m_format = TimeFormat::Milliseconds;
        else
            return mciFailed(MciError::BadTimeFormat);
        return mciDone();
    }
    if (w.size() == 2 && w[0] == u"door" && (w[1] == u"open" || w[1] == u"closed"))
        return door(w[1] == u"open", command.wait);
    // With no words the parameter is missing; any other form is an unrecognised keyword.
    return mciFailed(w.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword);
}

MciResult CdAudioDevice::door(bool open, bool wait) {
    // Images and devices without a drive have no door to move.
    if (m_device.isEmpty() || isCdImage(m_device) || m_discStatus == CdDiscStatus::NoDrive)
        return mciFailed(MciError::UnsupportedFunction);
    stopPlaying();
    // The kernel refuses to open the door while the reader still holds the drive.
    if (m_streamer)
        m_streamer->releaseDrive();
    // The tray takes a second or two to move; only "wait" waits for it.
    std::future<bool> moved = CdDoorQueue::shared().submit([device = m_device, open] {
        return open ? ejectCdDrive(device) : closeCdDriveTray(device);
    });
    if (!wait)
        return mciDone();
    return moved.get() ? mciDone() : mciFailed(MciError::Hardware);
}

MciResult CdAudioDevice::status(const MciCommand& command) {
    const QStringList& w = command.words;
    const QString item = w.join(u' ');
    // The disc status decides first: an open tray reads "open", and anything short of ready reads
    // "not ready".
    if (item == u"mode") {
        switch (m_discStatus) {
        case CdDiscStatus::TrayOpen:
            return mciReply(QStringLiteral("open"));
        case CdDiscStatus::Ready:
            break;
        default:
            return mciReply(QStringLiteral("not ready"));
        }
        return mciReply(m_motion == Motion::Playing  ? QStringLiteral("playing")
                        : m_motion == Motion::Paused ? QStringLiteral("paused")
                                                     : QStringLiteral("stopped"));
    }
    // "media present" and "ready" give the same answer.
    if (item == u"media present" || item == u"ready")
        return mciReply(ready() ? QStringLiteral("true") : QStringLiteral("false"));
    if (item == u"time format") {
        return mciReply(m_format == TimeFormat::Tmsf  ? QStringLiteral("tmsf")
                        : m_format == TimeFormat::Msf ? QStringLiteral("msf")
                                                      : QStringLiteral("milliseconds"));
    }
    // The three items above are answered without a disc. An empty query fails before readiness is
    // checked.
    if (w.isEmpty())
        return mciFailed(MciError::MissingParameter);
    if (!ready())
        return mciFailed(MciError::DeviceNotReady);

    if (item == u"number of tracks")
        return mciReply(QString::number(m_toc.trackCount()));
    // A length counts sectors from the disc start to the leadout, without the msf offset.
    if (item == u"length")
        return mciReply(formatLength(m_toc.leadout - m_toc.discStart()));
    if (item == u"position")
        return mciReply(formatPosition(position()));
    if (item == u"current track")
        return mciReply(QString::number(m_toc.trackAt(position())));
    if (item == u"start position")
        return mciReply(formatPosition(m_toc.discStart()));
    // Covers "length track N", "position track N" and "type track N".
    if (w.size() == 3 && w[1] == u"track") {
        uint32_t error = MciError::None;
        const int track = parseTrack(w[2], error);
        if (error != MciError::None)
            return mciFailed(error);
        if (w[0] == u"length")
            return mciReply(formatLength(m_toc.trackEnd(track) - m_toc.trackStart(track)));
        if (w[0] == u"position")
            return mciReply(formatPosition(m_toc.trackStart(track)));
        if (w[0] == u"type")
            return mciReply(m_toc.isAudioTrack(track) ? QStringLiteral("audio")
                                                      : QStringLiteral("other"));
    }
    // Reached by unknown items, including three-word forms whose first word is none of the above.
    return mciFailed(MciError::UnrecognizedKeyword);
}

// The disc's CD-Text, a query of our own beside the status items: "info cd title", "info cd
// artist", and the same of one track ("info cd title track 3"). Empty where the disc has none.
MciResult CdAudioDevice::info(const MciCommand& command) {
    const QStringList& w = command.words;
    if (w.isEmpty())
        return mciFailed(MciError::MissingParameter);
    const bool title = w[0] == u"title";
    // Only one word, or three words with "track" in the middle, are accepted.
    if ((!title && w[0] != u"artist") || (w.size() != 1 && (w.size() != 3 || w[1] != u"track")))
        return mciFailed(MciError::UnrecognizedKeyword);
    if (!ready())
        return mciFailed(MciError::DeviceNotReady);
    if (w.size() == 1)
        return mciReply(title ? m_toc.discTitle : m_toc.discPerformer);
    uint32_t error = MciError::None;
    const int track = parseTrack(w[2], error);
    if (error != MciError::None)
        return mciFailed(error);
    const QStringList& texts = title ? m_toc.titles : m_toc.performers;
    // Texts are indexed from the first track, so track 3 of a disc starting at track 1 is index 2;
    // a missing entry reads as empty.
    return mciReply(texts.value(track - m_toc.firstTrack));
}

// error is set only on failure, so callers preset it to None.
int CdAudioDevice::parseTrack(const QString& text, uint32_t& error) const {
    bool ok = false;
    const int track = text.toInt(&ok);
    if (!ok)
        error = MciError::BadInteger;
    else if (!m_toc.hasTrack(track))
        error = MciError::OutOfRange;
    // The number is returned even when invalid; callers must check error.
    return track;
}

QString CdAudioDevice::formatPosition(int32_t lsn) const {
    switch (m_format) {
    case TimeFormat::Tmsf: {
        const int track = m_toc.trackAt(lsn);
        // If track 2 starts at sector 1000, sector 1000 + 61·S + 3 reads 02:01:01:03.
        return twoDigits(track) + u':' + minutesSecondsFrames(lsn - m_toc.trackStart(track));
    }
    case TimeFormat::Msf:
        // MSF counts from two seconds before sector 0, so sector 0 reads 00:02:00.
        return minutesSecondsFrames(lsn + MsfOffset);
    case TimeFormat::Milliseconds:
        break;
    }
    // S sectors read as 1000 milliseconds; fractions are dropped.
    return QString::number(sectorsToMs(lsn));
}

QString CdAudioDevice::formatLength(int32_t sectors) const {
    // Lengths carry no offset, and tmsf lengths print as plain minutes, seconds and frames.
    return m_format == TimeFormat::Milliseconds ? QString::number(sectorsToMs(sectors))
                                                : minutesSecondsFrames(sectors);
}

std::optional<int32_t> CdAudioDevice::parsePosition(const QString& text, uint32_t& error) const {
    // Presetting the error makes every early return below report a bad integer unless it sets
    // another error.
    error = MciError::BadInteger;
    int64_t lsn = 0;
    if (m_format == TimeFormat::Milliseconds) {
        bool ok = false;
        const qlonglong ms = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        // Milliseconds round down to whole sectors; a negative value is caught by the range check
        // below.
        lsn = ms * CdSectorsPerSecond / 1000;
    } else if (m_format == TimeFormat::Tmsf) {
        const std::optional<QList<int>> f = colonFields(text, 4);
        if (!f) {
            // A failure on text with a leading minus counts as out of range; any other failure as
            // a bad integer.
            error = text.startsWith(u'-') ? MciError::OutOfRange : MciError::BadInteger;
            return std::nullopt;
        }
        if (!m_toc.hasTrack((*f)[0])) {
            error = MciError::OutOfRange;
            return std::nullopt;
        }
        // "3:1:2:4" is the start of track 3 plus 62·S + 4 sectors.
        lsn = m_toc.trackStart((*f)[0]) + (int64_t((*f)[1]) * 60 + (*f)[2]) * CdSectorsPerSecond +
              (*f)[3];
    } else {
        const std::optional<QList<int>> f = colonFields(text, 3);
        if (!f)
            return std::nullopt;
        // "0:2:0" becomes sector 0, since the msf offset is taken off.
        lsn = (int64_t((*f)[0]) * 60 + (*f)[1]) * CdSectorsPerSecond + (*f)[2] - MsfOffset;
    }
    // Both ends are inclusive, so the leadout itself is a valid position.
    if (lsn < m_toc.discStart() || lsn > m_toc.leadout) {
        error = MciError::OutOfRange;
        return std::nullopt;
    }
    return int32_t(lsn);
}

} // namespace quillon::platform
