#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace quillon {

class CDengine;
class PlayerHost;
class Settings;

// What the transport buttons, the keys, the tray icon and a drop on the main window do. Each
// action works on the one engine; the tick runs Stop and Play too.
class PlayerActions {
public:
    // Virtual-key codes of the keys the main window and the playlist answer.
    enum Key {
        KeySpace = 32,
        KeyLeft = 37,
        KeyRight = 39,
        KeyDelete = 46,
        KeyG = 71,
        KeyM = 77,
        KeyP = 80,
        KeyR = 82,
        KeyS = 83,
    };

    PlayerActions(CDengine& engine, const Settings& settings, PlayerHost& host);

    void Play();
    void Stop();
    void Prev();
    void Next();
    void Pause();
    void Eject();
    // Switches the player off: tray icon gone, position saved, devices closed, program ended.
    void Power();
    // What the desktop's media controls ask beyond the buttons: a paused disc or file goes on
    // where it paused (no new start, so nothing is counted), and a playing file pauses.
    void Resume();
    void PauseFile();
    // The main window comes forward, as a left click on the tray icon brings it.
    void Raise();
    // A time into a track of the disc, or into the playlist's file: it plays on from there.
    void PlayFrom(int16_t track, int64_t milliseconds);
    void PlayFileFrom(int64_t milliseconds);

    // The "RepeatDisc" switch of the options: the disc starts again after its last track.
    bool repeatDisc() const;
    void setRepeatDisc(bool on);

    // A key on the main window; the playlist's track rows are rebuilt after any key.
    void KeyDown(int keyCode);
    // The playlist window goes under the main window.
    void PlayListSnap();
    // The right button on Play: the visualiser starts and edge docking is switched off.
    void startVisualiser();
    // Files dropped on the main window: the first one becomes the playlist and plays.
    void filesDropped(const QStringList& files);
    // A button event of the tray icon (1 = left).
    void trayMouseDown(int button);
    void toggleReverseTime();

private:
    void countDiscStart();

    CDengine& m_engine;
    const Settings& m_settings;
    PlayerHost& m_host;
};

} // namespace quillon
