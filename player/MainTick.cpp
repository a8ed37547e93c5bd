/*
 * Runs the player's periodic work in a fixed order. It shows the position, takes over a disc or
 * file handed in through the settings, reloads the skin on request, then docks the windows and
 * calls PlayListSnap when those options are on. On the disc path the engine's Maintain runs before
 * track, minutes and seconds are read. The disc length is kept in m_discMinutes and m_discSeconds
 * for the elapsed text. Requests left in settings flags are cleared once acted on, so each is
 * handled on one tick only.
 */
#include "player/MainTick.h"

#include "player/CDengine.h"
#include "player/PlayerActions.h"
#include "player/PlayerHost.h"
#include "player/PlayerStartup.h"
#include "player/settings/Settings.h"

#include <cmath>

namespace quillon {
namespace {

const QString kPlayingPrefix = QStringLiteral("QLN is playing - ");
const QString kCrLf = QStringLiteral("\r\n");

// A field read by its leading number, as "04" or "4:" give 4; text without one reads as 0.
int leadingNumber(const QString& text) {
    int value = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        // Digits accumulate left to right: "12x" gives 1, then 12, and stops at 'x'.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

MainTick::MainTick(CDengine& engine, const Settings& settings, PlayerHost& host,
                   PlayerActions& actions)
    : m_engine(engine), m_settings(settings), m_host(host), m_actions(actions) {}

QString MainTick::twoDigitSeconds(int seconds) {
    // Negative values get no padding: 7 gives "07", 42 gives "42", -5 gives "-5".
    return seconds < 10 && seconds >= 0 ? u'0' + QString::number(seconds)
                                        : QString::number(seconds);
}

void MainTick::run() {
    showPosition();
    handOver();
    changeSkin();
    // The option is read again on every tick, so a change takes effect within one interval.
    if (m_settings.boolean(QStringLiteral("Docking"), false))
        dock();
    if (m_settings.boolean(QStringLiteral("PlayListSnap"), false))
        m_actions.PlayListSnap();
}

void MainTick::showPosition() {
    if (m_engine.MediaMode())
        showMedia();
    else
        showDisc();
}

void MainTick::showMedia() {
    m_host.setDisplayText(m_engine.NowPlaying());
    m_host.setDisplayToolTip(kPlayingPrefix + m_engine.NowPlaying());
    m_host.setTrayTip(kPlayingPrefix + m_engine.NowPlaying());
}

void MainTick::showDisc() {
    // Maintain is the tick's reading of the disc position. The tray tip and display below use what
    // it read, and the media controls step from it.
    m_engine.Maintain();
    m_host.setTrayTip(QStringLiteral("Track: %1 Time: %2:%3")
                          .arg(m_engine.Track())
                          .arg(m_engine.Minutes())
                          .arg(twoDigitSeconds(m_engine.Seconds())));
    // The display tooltip is built from the tray text just set, so the two always match.
    m_host.setDisplayToolTip(kPlayingPrefix + m_host.trayTip());
    // Fills the members through references. They keep their values between ticks and feed
    // elapsedText.
    m_engine.GetCDLength(m_discMinutes, m_discSeconds);
    // While stopped or with the time display off, the display keeps whatever text it last had.
    if (m_engine.ShowTime() && m_engine.CheckIfPlaying())
        m_host.setDisplayText(m_engine.ReverseTime() ? remainingText() : elapsedText());
    endOfDisc();
}

QString MainTick::elapsedText() {
    return QStringLiteral("Track %1 Time %2:%3")
               .arg(m_engine.Track())
               .arg(m_engine.Minutes())
               .arg(twoDigitSeconds(m_engine.Seconds())) +
           kCrLf + QStringLiteral("Total Tracks %1").arg(m_engine.GetNumTracks()) + kCrLf +
           QStringLiteral("Disc Time %1:%2").arg(m_discMinutes).arg(twoDigitSeconds(m_discSeconds));
}

QString MainTick::remainingText() {
    const QString length = m_engine.GetTrackLength(uint8_t(m_engine.Track()));
    // The length is cut at fixed offsets. "04:35" gives 4*60+35 = 275 seconds; at 1:10 into the
    // track, 275-70 = 205 remain, shown as "Remaining 3:25".
    const int trackSeconds = leadingNumber(length.mid(0, 2)) * 60 + leadingNumber(length.mid(3, 2));
    m_engine.setTimeRemainInSeconds(trackSeconds - (m_engine.Minutes() * 60 + m_engine.Seconds()));
    const int32_t remaining = m_engine.TimeRemainInSeconds();
    const auto minutes = int32_t(std::floor(remaining / 60.0));
    return QStringLiteral("Remaining %1:%2").arg(minutes).arg(twoDigitSeconds(remaining % 60));
}

// With no disc the track count and the position track are both 0: that is no end of a disc.
void MainTick::endOfDisc() {
    if (m_engine.CheckIfPaused())
        return;
    const int16_t tracks = m_engine.GetNumTracks();
    // The disc has ended only when the position sits on the last track and nothing plays. Stop
    // runs first, then Play starts the disc again if repeat is on.
    if (tracks <= 0 || m_engine.Track() != tracks || m_engine.CheckIfPlaying())
        return;
    m_actions.Stop();
    if (m_actions.repeatDisc())
        m_actions.Play();
}

void MainTick::handOver() {
    // Another process sets "NewCD". The tick copies it into the engine each time and acts only
    // when it is true.
    m_engine.setNewCD(m_settings.boolean(QStringLiteral("NewCD"), false));
    if (!m_engine.NewCD())
        return;
    // Any file playing is stopped before the handed-in item takes over.
    m_engine.FileStop();
    m_engine.setNewCDTrack(m_settings.text(QStringLiteral("NewCDTrack"), QString()));
    const QString text = m_engine.NewCDTrack();
    // Text of more than two characters is either a track file of the disc, played by its number,
    // or an external file added to the playlist. Shorter or empty text leaves media mode and plays
    // the disc.
    if (text.size() > 2 && PlayerStartup::isTrackFile(text)) {
        m_engine.PlayTrack(PlayerStartup::trackNumber(text));
    } else if (text.size() > 2) {
        // The disc is stopped only when it, not a file, was the one playing.
        if (!m_engine.MediaMode())
            m_engine.StopCD();
        m_host.vskAddExternalFile(text);
    } else {
        m_engine.setMediaMode(false);
        m_actions.Play();
    }
    m_host.UpdatePlayList();
    // Both settings are cleared after the work, so the next tick does not take the same disc over
    // again.
    m_engine.setNewCD(false);
    m_settings.saveBoolean(QStringLiteral("NewCD"), false);
    m_settings.save(QStringLiteral("NewCDTrack"), QString());
}

void MainTick::changeSkin() {
    // The same read-act-clear pattern as handOver, for a skin change asked for elsewhere.
    m_engine.setChangeSkin(m_settings.boolean(QStringLiteral("ChangeSkin"), false));
    if (!m_engine.ChangeSkin())
        return;
    m_host.LoadSkin();
    m_settings.saveBoolean(QStringLiteral("ChangeSkin"), false);
}

void MainTick::dock() {
    const float screenWidth = m_host.screenWidth();
    const float screenHeight = m_host.screenHeight();
    const TwipsRect before = m_host.mainWindow();
    TwipsRect main = before;
    // With kDockDistance 200, a top of 150 snaps to 0. On a screen 15360 high, a window 2000 high
    // at top 13200 passes 15360-2000-200 = 13160 <= 13200 and goes to 13360, flush with the
    // bottom.
    if (main.top <= kDockDistance)
        main.top = 0;
    if (screenHeight - main.height - kDockDistance <= main.top)
        main.top = screenHeight - main.height;
    if (main.left <= kDockDistance)
        main.left = 0;
    if (screenWidth - main.width - kDockDistance <= main.left)
        main.left = screenWidth - main.width;
    // A window that stays is not moved: between our reading of its place and our move, the user
    // or another program may have moved it, and a move to the old place would undo theirs.
    if (main.left != before.left || main.top != before.top)
        m_host.moveMainWindow(main.left, main.top);

    // The playlist has no bottom edge.
    const TwipsRect listBefore = m_host.playListWindow();
    // Only the top, left and right edges are checked here.
    TwipsRect list = listBefore;
    if (list.top <= kDockDistance)
        list.top = 0;
    if (list.left <= kDockDistance)
        list.left = 0;
    if (screenWidth - list.width - kDockDistance <= list.left)
        list.left = screenWidth - list.width;
    if (list.left != listBefore.left || list.top != listBefore.top)
        m_host.movePlayListWindow(list.left, list.top);
}

} // namespace quillon
