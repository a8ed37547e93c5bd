/*
 * Carries out the transport buttons, keys, tray clicks and drops against one CD engine, the
 * settings and the windows behind PlayerHost. The engine's MediaMode separates file playback from
 * disc playback: file mode goes to the File* calls, and disc mode works in track numbers from 1
 * that wrap at GetNumTracks. Settings hold what these actions keep between runs: discs played,
 * repeat disc, playlist snapping, docking and the window's position.
 */
#include "player/PlayerActions.h"

#include "platform/OutsidePrograms.h"
#include "platform/ProgramFolder.h"
#include "player/CDengine.h"
#include "player/PlayerHost.h"
#include "player/QLNModule.h"
#include "player/settings/Settings.h"

namespace quillon {
namespace {

const QString kCDsPlayed = QStringLiteral("CDs Played");
const QString kPlayListSnap = QStringLiteral("PlayListSnap");
const QString kRepeatDisc = QStringLiteral("RepeatDisc");
const QString kQuillon = QStringLiteral("Quillon");
// The visualisation screensaver in the program folder, asked to run.
const QString kVisualiser = QStringLiteral("/geiss.scr");
const QString kVisualiserRun = QStringLiteral("/s");

// Within this many seconds of a track's start Prev goes to the previous track.
constexpr int kPrevThreshold = 10;

} // namespace

PlayerActions::PlayerActions(CDengine& engine, const Settings& settings, PlayerHost& host)
    : m_engine(engine), m_settings(settings), m_host(host) {}

void PlayerActions::Play() {
    // When the engine reports no play, play starts from track 1.
    if (!m_engine.CheckIfPlaying())
        m_engine.SetTrack(1);
    m_engine.PlayCD();
    m_host.UpdatePlayList();
    countDiscStart();
}

// Only a disc that really plays counts: without one, the repeat of the tick would add one every
// second.
void PlayerActions::countDiscStart() {
    if (!m_engine.CheckIfPlaying())
        return;
    // A missing counter reads as 0, so the first disc saves 1.
    m_settings.saveNumber(kCDsPlayed, double(m_settings.int32(kCDsPlayed, 0)) + 1);
}

void PlayerActions::Stop() {
    // On a disc, Stop only rewinds to track 1 and resets the caption. In file mode it also empties
    // the playlist, leaves file mode and stops the playlist timer.
    if (!m_engine.MediaMode()) {
        m_host.setCaption(kQuillon);
        m_engine.SetTrack(1);
        m_engine.StopCD();
        return;
    }
    m_host.clearPlayList();
    m_engine.SetTrack(1);
    m_engine.FileStop();
    m_engine.setMediaMode(false);
    m_host.UpdatePlayList();
    m_host.setPlayListTimer(false);
}

void PlayerActions::Prev() {
    // Prev does nothing to a file.
    if (m_engine.MediaMode())
        return;
    const int16_t track = m_engine.Track();
    // From 10 seconds on, or with any whole minute played, the track restarts; earlier, play steps
    // back, wrapping from track 1 to the last. At 0:09 on track 3, track 2 plays; at 0:10, track 3
    // restarts.
    const bool intoTrack = m_engine.Minutes() != 0 || m_engine.Seconds() >= kPrevThreshold;
    if (intoTrack)
        m_engine.PlayTrack(track);
    else if (track == 1)
        m_engine.PlayTrack(m_engine.GetNumTracks());
    else
        m_engine.PlayTrack(int16_t(track - 1));
}

void PlayerActions::Next() {
    if (m_engine.MediaMode()) {
        m_engine.FileNextTrack();
        return;
    }
    const int16_t track = m_engine.Track();
    // On a 12-track disc, track 12 goes on to track 1.
    m_engine.PlayTrack(track != m_engine.GetNumTracks() ? int16_t(track + 1) : int16_t(1));
}

void PlayerActions::Pause() {
    m_engine.PauseCD();
}

void PlayerActions::Eject() {
    m_host.clearPlayList();
    m_engine.StopCD();
    m_engine.SetTrack(1);
    m_engine.EjectCD();
}

void PlayerActions::Power() {
    m_host.clearPlayList();
    m_host.setInTray(false);
    // The place is read before the tray icon and devices go; the start-up reads Xpos and Ypos back
    // to place the next window.
    const TwipsRect place = m_host.mainWindow();
    m_settings.saveNumber(QStringLiteral("Xpos"), place.left);
    m_settings.saveNumber(QStringLiteral("Ypos"), place.top);
    m_engine.StopCD();
    m_engine.UnloadCD();
    m_host.endProgram();
}

void PlayerActions::Resume() {
    if (m_engine.MediaMode()) {
        m_engine.FileResume();
        return;
    }
    m_engine.PlayCD();
    m_host.UpdatePlayList();
}

void PlayerActions::PauseFile() {
    m_engine.FilePause();
}

void PlayerActions::Raise() {
    m_host.activateMainWindow();
}

void PlayerActions::PlayFrom(int16_t track, int64_t milliseconds) {
    m_engine.PlayCDFrom(track, milliseconds);
    m_host.UpdatePlayList();
}

void PlayerActions::PlayFileFrom(int64_t milliseconds) {
    // Seeks first, then resumes, so play goes on from the new time.
    m_engine.FileSeek(milliseconds);
    m_engine.FileResume();
}

bool PlayerActions::repeatDisc() const {
    return m_settings.boolean(kRepeatDisc, false);
}

void PlayerActions::setRepeatDisc(bool on) {
    m_settings.saveBoolean(kRepeatDisc, on);
}

void PlayerActions::KeyDown(int keyCode) {
    // KeyDelete and KeyM fall to default here, like any unlisted key; UpdatePlayList still runs
    // after each key.
    switch (keyCode) {
    case KeySpace:
        Pause();
        break;
    case KeyRight:
        Next();
        break;
    case KeyLeft:
        Prev();
        break;
    case KeyR:
        m_host.LoadSkin();
        break;
    case KeyG:
        m_host.startProgram(platform::OutsidePrograms::kRecordingControl);
        break;
    case KeyP:
        m_host.showPlayList();
        m_engine.setPlayListVisible(true);
        break;
    case KeyS:
        // The snap runs on each S press whatever the switch held; the switch then flips.
        PlayListSnap();
        m_settings.saveBoolean(kPlayListSnap, !m_settings.boolean(kPlayListSnap, false));
        break;
    default:
        break;
    }
    m_host.UpdatePlayList();
}

void PlayerActions::PlayListSnap() {
    const TwipsRect main = m_host.mainWindow();
    m_host.movePlayListWindow(main.left, main.top + main.height);
}

void PlayerActions::startVisualiser() {
    m_host.startProgram(QLNModule::ShortPath(platform::ProgramFolder::path()) + kVisualiser,
                        {kVisualiserRun});
    // Docking is saved as off each time the visualiser starts.
    m_settings.saveBoolean(QStringLiteral("Docking"), false);
}

void PlayerActions::filesDropped(const QStringList& files) {
    // Only the first file is used; an empty list or an empty first path does nothing.
    if (files.isEmpty() || files.first().isEmpty())
        return;
    // A disc is stopped before the file goes in, and the playlist timer takes over from there.
    if (!m_engine.MediaMode())
        m_engine.StopCD();
    m_host.vskAddExternalFile(files.first());
    m_host.setCaption(kQuillon);
    m_host.setPlayListTimer(true);
}

void PlayerActions::trayMouseDown(int button) {
    // Button 1 raises the window; any other button skips to the next track.
    if (button == 1)
        Raise();
    else
        Next();
}

void PlayerActions::toggleReverseTime() {
    m_engine.setReverseTime(!m_engine.ReverseTime());
}

} // namespace quillon
