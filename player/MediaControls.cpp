/*
 * Answers the media-player interface from the CD engine and the player's actions. Play state and
 * file times come from status commands sent to the engine's interpreter (alias "MM" for files,
 * "cd" for the disc); disc tracks, lengths and CD-Text come from the engine's own queries. Nearly
 * every query checks MediaMode first and takes either the file branch or the disc branch. Requests
 * go through PlayerActions, so they behave as the player's buttons do. Both seek paths end in
 * moveTo, which restarts play at the target and pauses again if the player was paused.
 */
#include "player/MediaControls.h"

#include "platform/mci/CdDisc.h"
#include "player/CDengine.h"
#include "player/PlayerActions.h"

#include <QDBusObjectPath>

#include <algorithm>

namespace quillon {
namespace {

const QString kLoopNone = QStringLiteral("None");
const QString kLoopPlaylist = QStringLiteral("Playlist");

// Track ids are object paths of our own; the interface keeps /org/mpris for itself.
const QString kTrackIdPrefix = QStringLiteral("/org/quillon/track/");
const QString kFileTrackId = QStringLiteral("/org/quillon/file");

// Microseconds in a second, the interface's unit for positions and lengths.
constexpr qint64 kMicroseconds = 1000000;
// Long enough for any mode or time reply.
constexpr int kReplyLength = 128;

void insertText(QVariantMap& map, const QString& key, const QString& text) {
    // Empty values are left out, so the metadata has no key rather than an empty string.
    if (!text.isEmpty())
        map.insert(key, text);
}

} // namespace

MediaControls::MediaControls(CDengine& engine, PlayerActions& actions)
    : m_engine(engine), m_actions(actions) {}

QString MediaControls::mode(const QString& alias) {
    return m_engine.interpreter()
        .send(QStringLiteral("status %1 mode").arg(alias), kReplyLength)
        .reply;
}

MediaControls::Status MediaControls::status() {
    // Any reply other than "playing" or "paused", an empty one included, reads as Stopped.
    const QString reply = mode(m_engine.MediaMode() ? QStringLiteral("MM") : QStringLiteral("cd"));
    if (reply == u"playing")
        return Status::Playing;
    if (reply == u"paused")
        return Status::Paused;
    return Status::Stopped;
}

QString MediaControls::statusText(Status status) {
    switch (status) {
    case Status::Playing:
        return QStringLiteral("Playing");
    case Status::Paused:
        return QStringLiteral("Paused");
    case Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

bool MediaControls::hasDisc() {
    return m_engine.GetNumTracks() > 0;
}

int16_t MediaControls::currentTrack() {
    int16_t track = 0;
    int16_t minutes = 0;
    int16_t seconds = 0;
    // The call fills all three values through references; only the track is used here.
    m_engine.GetCDPosition(track, minutes, seconds);
    return track;
}

qint64 MediaControls::fileTime(const QString& item) {
    const QString reply =
        m_engine.interpreter().send(QStringLiteral("status MM ") + item, kReplyLength).reply;
    // The reply is scaled by 1000 into microseconds. A reply that is not a number gives 0.
    return reply.toLongLong() * 1000;
}

qint64 MediaControls::trackLengthMicroseconds(const QString& length) {
    // Only the text before the first NUL counts. The fields fold into frames: minutes*60+seconds,
    // then times CdSectorsPerSecond plus frames. If that constant is 75, "03:20:15" gives
    // 200*75+15 = 15015 frames, which is 200200000 microseconds.
    const QStringList fields = length.section(QChar(0), 0, 0).split(u':');
    if (fields.size() != 3)
        return 0;
    qint64 frames = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int value = fields[i].toInt(&ok);
        // A wrong field count, a field that is not a number, or a negative field each give 0.
        if (!ok || value < 0)
            return 0;
        frames = frames * (i == 2 ? platform::CdSectorsPerSecond : 60) + value;
    }
    return frames * kMicroseconds / platform::CdSectorsPerSecond;
}

QVariantMap MediaControls::metadata() {
    return m_engine.MediaMode() ? fileMetadata() : discMetadata();
}

QVariantMap MediaControls::discMetadata() {
    const int16_t tracks = m_engine.GetNumTracks();
    const int16_t track = currentTrack();
    // An empty map stands for no disc, or for a position track outside 1..tracks.
    if (tracks <= 0 || track < 1 || track > tracks)
        return {};
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(kTrackIdPrefix + QString::number(track))));
    map.insert(QStringLiteral("mpris:length"),
               trackLengthMicroseconds(m_engine.GetTrackLength(uint8_t(track))));
    map.insert(QStringLiteral("xesam:trackNumber"), int(track));
    insertText(map, QStringLiteral("xesam:title"), m_engine.DiscTitle(track));
    insertText(map, QStringLiteral("xesam:album"), m_engine.DiscTitle());
    const QString albumArtist = m_engine.DiscArtist();
    const QString artist = m_engine.DiscArtist(track);
    // The track's own artist wins; the album artist fills in when the track has none.
    if (!artist.isEmpty() || !albumArtist.isEmpty())
        map.insert(QStringLiteral("xesam:artist"),
                   QStringList{artist.isEmpty() ? albumArtist : artist});
    if (!albumArtist.isEmpty())
        map.insert(QStringLiteral("xesam:albumArtist"), QStringList{albumArtist});
    return map;
}

QVariantMap MediaControls::fileMetadata() {
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
    // An MP3's length is known only a while after it starts.
    if (const qint64 length = fileTime(QStringLiteral("length")); length > 0)
        map.insert(QStringLiteral("mpris:length"), length);
    insertText(map, QStringLiteral("xesam:title"), m_engine.NowPlaying());
    return map;
}

qint64 MediaControls::position() {
    if (m_engine.MediaMode())
        return fileTime(QStringLiteral("position"));
    int16_t track = 0;
    int16_t minutes = 0;
    int16_t seconds = 0;
    m_engine.GetCDPosition(track, minutes, seconds);
    // Disc positions come in whole seconds, so this value is always a multiple of a second.
    return (qint64(minutes) * 60 + seconds) * kMicroseconds;
}

bool MediaControls::canGoNext() {
    return m_engine.MediaMode() || hasDisc();
}

// Prev does nothing to a playlist of files.
bool MediaControls::canGoPrevious() {
    return !m_engine.MediaMode() && hasDisc();
}

bool MediaControls::canPlay() {
    return m_engine.MediaMode() || hasDisc();
}

bool MediaControls::canSeek() {
    // Seeking is allowed exactly when playing is.
    return canPlay();
}

QString MediaControls::loopStatus() {
    return loopStatusText(m_actions.repeatDisc());
}

QString MediaControls::loopStatusText(bool repeat) {
    return repeat ? kLoopPlaylist : kLoopNone;
}

bool MediaControls::setLoopStatus(const QString& status) {
    if (status != kLoopNone && status != kLoopPlaylist)
        return false;
    m_actions.setRepeatDisc(status == kLoopPlaylist);
    return true;
}

// Empty when there is no current track.
QString MediaControls::trackId() {
    if (m_engine.MediaMode())
        return kFileTrackId;
    const int16_t track = currentTrack();
    if (track < 1 || track > m_engine.GetNumTracks())
        return {};
    return kTrackIdPrefix + QString::number(track);
}

// 0 where it is not known (an MP3 at its start).
qint64 MediaControls::trackLength() {
    if (m_engine.MediaMode())
        return std::max<qint64>(0, fileTime(QStringLiteral("length")));
    const int16_t track = currentTrack();
    if (track < 1 || track > m_engine.GetNumTracks())
        return 0;
    return trackLengthMicroseconds(m_engine.GetTrackLength(uint8_t(track)));
}

bool MediaControls::seek(qint64 offsetMicroseconds) {
    // The state is read before anything moves, so moveTo can restore a pause. At 30 s into a 200 s
    // track, an offset of -40 s clamps to 0; an offset of +180 s reaches 210 >= 200, so it goes to
    // the next track and returns false.
    const Status before = status();
    if (!canSeek() || before == Status::Stopped)
        return false;
    const qint64 target = std::max<qint64>(0, position() + offsetMicroseconds);
    const qint64 length = trackLength();
    // An unknown length (0) skips the end check, and the target is used as it stands.
    if (length > 0 && target >= length) {
        next();
        return false;
    }
    return moveTo(target, before);
}

bool MediaControls::setPosition(const QString& id, qint64 microseconds) {
    const Status before = status();
    // The id must name the track playing now, so a request built for an earlier track is refused.
    if (!canSeek() || before == Status::Stopped || id.isEmpty() || id != trackId())
        return false;
    const qint64 length = trackLength();
    if (microseconds < 0 || (length > 0 && microseconds > length))
        return false;
    return moveTo(microseconds, before);
}

bool MediaControls::moveTo(qint64 microseconds, Status before) {
    // Sub-millisecond parts are dropped.
    const int64_t milliseconds = microseconds / 1000;
    if (m_engine.MediaMode()) {
        m_actions.PlayFileFrom(milliseconds);
    } else {
        const int16_t track = currentTrack();
        // A disc with no position track has nowhere to play from.
        if (track < 1)
            return false;
        m_actions.PlayFrom(track, milliseconds);
    }
    // Play starts at the target first; the pause follows, so a paused player is left paused at the
    // new place.
    if (before == Status::Paused)
        pausePlaying();
    return true;
}

void MediaControls::play() {
    switch (status()) {
    case Status::Playing:
        return;
    case Status::Paused:
        m_actions.Resume();
        return;
    case Status::Stopped:
        m_actions.Play();
        return;
    }
}

void MediaControls::pause() {
    // A stopped or already paused player is left alone.
    if (status() == Status::Playing)
        pausePlaying();
}

void MediaControls::pausePlaying() {
    if (m_engine.MediaMode())
        m_actions.PauseFile();
    else
        m_actions.Pause();
}

void MediaControls::playPause() {
    if (status() == Status::Playing)
        pause();
    else
        play();
}

void MediaControls::stop() {
    m_actions.Stop();
}

void MediaControls::next() {
    if (!canGoNext())
        return;
    readPosition();
    m_actions.Next();
}

void MediaControls::previous() {
    if (!canGoPrevious())
        return;
    readPosition();
    m_actions.Prev();
}

// The buttons step from the position the tick last read, up to a second old: two media-key
// presses within that second would both land on the same track. The interface steps from the
// track playing now.
void MediaControls::readPosition() {
    // Files step without it; only the disc has a position the tick refreshes.
    if (!m_engine.MediaMode())
        m_engine.Maintain();
}

void MediaControls::raise() {
    m_actions.Raise();
}

void MediaControls::quit() {
    // Quitting goes through the player's Power action.
    m_actions.Power();
}

} // namespace quillon
