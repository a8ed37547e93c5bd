#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace quillon {

class CDengine;
class PlayerActions;

// What the desktop's media controls see of the player and ask of it, in the terms of the
// freedesktop media-player interface. Each request is the player's own action; where the
// interface asks more than a button does, it follows the interface: Play goes on where a pause
// left off and does nothing while playing, Pause also pauses a media file, PlayPause toggles.
class MediaControls {
public:
    enum class Status { Stopped, Playing, Paused };

    MediaControls(CDengine& engine, PlayerActions& actions);

    // Of the playlist's file in media mode, else of the disc.
    Status status();
    static QString statusText(Status status);
    // The current track: its number, length, and the disc's CD-Text where present; the file's
    // name in media mode. Empty without a disc.
    QVariantMap metadata();
    // Microseconds into the current track or file.
    qint64 position();
    bool canGoNext();
    bool canGoPrevious();
    bool canPlay();
    bool canSeek();
    // "Playlist" while the disc starts again after its last track, else "None".
    QString loopStatus();
    static QString loopStatusText(bool repeat);
    // "None" and "Playlist" set the options' switch. One track on repeat is no mode of the
    // player: "Track", like any other text, is refused (false) and changes nothing.
    bool setLoopStatus(const QString& status);

    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void raise();
    void quit();
    // Each is true when the position moved within the track, which listeners are told. A
    // stopped player has no position to move: nothing happens.
    // Seek past the track's end goes to the next one, as the interface asks; before its start,
    // to its start.
    bool seek(qint64 offsetMicroseconds);
    // Only into the track named, and only within it.
    bool setPosition(const QString& trackId, qint64 microseconds);

    // A length as the device gives it ("mm:ss:ff") in microseconds; 0 when it does not read.
    static qint64 trackLengthMicroseconds(const QString& length);

private:
    QString mode(const QString& alias);
    qint64 fileTime(const QString& item);
    QVariantMap discMetadata();
    QVariantMap fileMetadata();
    int16_t currentTrack();
    void readPosition();
    bool hasDisc();
    QString trackId();
    qint64 trackLength();
    // Plays on from there; a player paused `before` stays paused.
    bool moveTo(qint64 microseconds, Status before);
    void pausePlaying();

    CDengine& m_engine;
    PlayerActions& m_actions;
};

} // namespace quillon
