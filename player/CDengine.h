#pragma once

#include "platform/mci/MciInterpreter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace quillon {

// An error the engine raises where the player's rules let one through: a reply that does not
// convert in CheckCD, FastForward and ReWind, and an overflowing position in the latter two.
class CDengineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's one audio object. Every CD operation is one fixed command text sent to the
// command interpreter under the alias "cd", every media-file operation one under "MM"; queries
// cut numbers out of the reply by character position. No command's return code is looked at.
// Besides, it holds the state the main window, the playlist window and the skin loader share.
//
// Booleans are C++ bool, except CheckIfPlaying, which returns a 16-bit number: -1 for True and
// 0 for False (test it as a condition; never compare it with `true`).
class CDengine {
public:
    // Talks to the given interpreter; by default to the process's (which a test may replace).
    explicit CDengine(
        std::shared_ptr<platform::MciInterpreter> mci = platform::MciInterpreter::shared());

    // ---- Properties ---------------------------------------------------------------------------
    // Display name of the media file last started by FilePlay; never cleared.
    const QString& NowPlaying() const { return m_nowPlaying; }
    // Seconds left in the current CD track (the tick writes and reads it).
    int32_t TimeRemainInSeconds() const { return m_timeRemainInSeconds; }
    void setTimeRemainInSeconds(int32_t value) { m_timeRemainInSeconds = value; }
    // The time display shows remaining instead of elapsed time.
    bool ReverseTime() const { return m_reverseTime; }
    void setReverseTime(bool value) { m_reverseTime = value; }
    // The player was started in safe mode.
    bool SafeMode() const { return m_safeMode; }
    void setSafeMode(bool value) { m_safeMode = value; }
    // The playlist window is shown.
    bool PlayListVisible() const { return m_playListVisible; }
    void setPlayListVisible(bool value) { m_playListVisible = value; }
    // True while media files from the playlist play; False in CD mode. Maintain clears it
    // whenever it finds the disc playing.
    bool MediaMode() const { return m_mediaMode; }
    void setMediaMode(bool value) { m_mediaMode = value; }
    // Full path of the current skin's script file.
    const QString& SkinDir() const { return m_skinDir; }
    void setSkinDir(const QString& value) { m_skinDir = value; }
    // The elliptical-window mode of the current skin is in force.
    bool Mode() const { return m_mode; }
    void setMode(bool value) { m_mode = value; }
    // The last position read by Maintain (read only: only Maintain writes them).
    int16_t Seconds() const { return m_seconds; }
    int16_t Minutes() const { return m_minutes; }
    int16_t Track() const { return m_track; }
    // The time display is on.
    bool ShowTime() const { return m_showTime; }
    void setShowTime(bool value) { m_showTime = value; }
    // A plain flag (edge docking reads the setting, not this).
    bool Docking() const { return m_docking; }
    void setDocking(bool value) { m_docking = value; }
    // Copies of the settings of the same names, taken by the tick and at start-up.
    bool ChangeSkin() const { return m_changeSkin; }
    void setChangeSkin(bool value) { m_changeSkin = value; }
    bool Repair() const { return m_repair; }
    void setRepair(bool value) { m_repair = value; }
    bool NewCD() const { return m_newCD; }
    void setNewCD(bool value) { m_newCD = value; }
    const QString& NewCDTrack() const { return m_newCDTrack; }
    void setNewCDTrack(const QString& value) { m_newCDTrack = value; }
    // Program version text ("6.0", set at start-up).
    const QString& Version() const { return m_version; }
    void setVersion(const QString& value) { m_version = value; }
    // Plain values no part of the player uses.
    uint8_t DisplayCount() const { return m_displayCount; }
    void setDisplayCount(uint8_t value) { m_displayCount = value; }
    bool DisplayOn() const { return m_displayOn; }
    void setDisplayOn(bool value) { m_displayOn = value; }
    // The paused flag: True after PauseCD, False after PlayCD, otherwise unchanged.
    bool CheckIfPaused() const { return m_paused; }

    // ---- CD operations ------------------------------------------------------------------------
    void PlayCD();                 // "play cd"; paused flag False
    void StopCD();                 // "stop cd wait"
    void PauseCD();                // "pause cd"; paused flag True
    void EjectCD();                // "set cd door open"
    void CloseCD();                // "set cd door closed"
    void UnloadCD();               // "close all" (the media file too)
    void SetCDPlayerReady();       // "open cdaudio alias cd wait shareable"
    void SetFormat_tmsf();         // "set cd time format tmsf wait"
    void SetFormat_milliseconds(); // "set cd time format milliseconds"
    // "seek cd to " + the track with a sign position (" 3", "-1").
    void SetTrack(int16_t Track);
    // "status cd media present", 6-character buffer: "true"/"false"; any other reply throws
    // CDengineError.
    bool CheckCD();
    // "status cd number of tracks wait": characters 1-2 as a number, 0 when they do not convert.
    int16_t GetNumTracks();
    // "status cd length wait": Min = characters 1-2, Sec = 4-5, each left unchanged when it does
    // not convert. Returns the whole 30-character buffer: the reply, then NULs up to 30.
    QString GetCDLength(int16_t& Min, int16_t& Sec);
    // "status cd length track " + the track in plain decimal. Returns the whole 30-character
    // buffer unparsed (the reply "mm:ss:ff", then NULs up to 30; all NULs when refused).
    QString GetTrackLength(uint8_t Track);
    // "status cd position": Track = characters 1-2, Min = 4-5, Sec = 7-8, each left unchanged
    // when it does not convert.
    void GetCDPosition(int16_t& Track, int16_t& Min, int16_t& Sec);
    // GetCDPosition into Track/Minutes/Seconds; then CheckIfPlaying; playing clears MediaMode.
    void Maintain();
    // "status cd mode": -1 (True) exactly when characters 1-7 of the reply are "playing", else 0.
    int16_t CheckIfPlaying();
    // StopCD, SetTrack(Track), PlayCD.
    void PlayTrack(int16_t Track);
    // "play cd from TT:MM:SS:FF" (tmsf): the track from a time into it, on to the disc's end;
    // paused flag False.
    void PlayCDFrom(int16_t Track, int64_t Milliseconds);
    // UnloadCD, SetCDPlayerReady, SetFormat_tmsf: once at start-up, before any other command.
    void ReadyDevice();
    // Moves the position Spd milliseconds forward / back: in milliseconds format, reads
    // "status cd position wait" (40-character buffer), then "play cd from N" when playing, else
    // "seek cd to N", and returns to tmsf. A reply that does not convert or an overflowing
    // position throws CDengineError (the format is back in tmsf even then).
    void FastForward(int16_t Spd);
    void ReWind(int16_t Spd);
    // Reads the track count ("status cd number of tracks wait") and forms no identifier.
    void CreateDiscID();
    // The disc's CD-Text: "info cd title" or "info cd artist", of one track when `Track` is not
    // 0 ("info cd title track 3"). Empty where the disc has none or the device refuses.
    QString DiscTitle(int16_t Track = 0);
    QString DiscArtist(int16_t Track = 0);

    // ---- Media-file operations ------------------------------------------------------------------
    // "Close MM", "Open " + File + " Alias MM", "Play MM"; then NowPlaying = Name.
    void FilePlay(const QString& File, const QString& Name);
    void FileResume(); // "Play MM"
    void FilePause();  // "Pause MM"
    // "seek MM to " + the milliseconds: the file stands there, stopped, until played.
    void FileSeek(int64_t Milliseconds);
    void FileStop(); // "Stop MM", then "Close MM"
    // "status MM mode": True exactly when characters 1-7 of the reply are "playing".
    bool CheckFilePlaying();
    // Asks the playlist window for its next entry through the handler the main window installs
    // (which creates the playlist window when it does not exist yet). Nothing without a handler.
    void FileNextTrack();
    void setNextTrackHandler(std::function<void()> handler) { m_nextTrack = std::move(handler); }

    platform::MciInterpreter& interpreter() const { return *m_mci; }

private:
    // Sends a command with a NUL-filled buffer of `length`; returns the buffer as the call left
    // it (the reply, then NULs up to `length`).
    QString query(const QString& command, int length);
    void command(const QString& text);
    QString cdText(const QString& item, int16_t Track);
    void moveBy(int16_t Spd, int direction);

    std::shared_ptr<platform::MciInterpreter> m_mci;
    std::function<void()> m_nextTrack;

    QString m_nowPlaying;
    int32_t m_timeRemainInSeconds = 0;
    bool m_reverseTime = false;
    bool m_safeMode = false;
    bool m_playListVisible = false;
    bool m_mediaMode = false;
    QString m_skinDir;
    bool m_mode = false;
    int16_t m_seconds = 0;
    int16_t m_minutes = 0;
    int16_t m_track = 0;
    bool m_showTime = false;
    bool m_docking = false;
    bool m_changeSkin = false;
    bool m_repair = false;
    bool m_newCD = false;
    QString m_newCDTrack;
    QString m_version;
    uint8_t m_displayCount = 0;
    bool m_displayOn = false;
    bool m_paused = false;
};

} // namespace quillon
