/*
 * Owns the player's windows and lifetime. start loads the main window, which runs the start-up.
 * The media-control service is published only after the first frame, and it reads the main window
 * through a callback each time, so it outlives rebuilds. A refresh request opens the refresh
 * window, which unloads and reloads the main window through callbacks while the same playlist
 * window stays. finish ends the event loop once.
 */
#include "player/PlayerApplication.h"

#include "platform/StartupTrace.h"
#include "player/MprisService.h"
#include "player/SettingsSaveWarning.h"
#include "player/frmCD.h"
#include "player/frmPlayList.h"
#include "player/frmRefresh.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillon {

PlayerApplication::PlayerApplication(Settings settings, QString commandLine)
    : m_settings(settings), m_commandLine(std::move(commandLine)),
      m_instance(QStringLiteral("quillon")) {
    // From here on, a settings save that fails raises the warning.
    m_settings.store().setSaveFailedHandler(settingsSaveWarning());
}

PlayerApplication::~PlayerApplication() = default;

bool PlayerApplication::start() {
    if (!loadMainWindow())
        return false;
    // The bus's round trips stay off the first frame's way.
    m_main->afterFirstFrame(this, [this] { publishMediaControls(); });
    return true;
}

void PlayerApplication::publishMediaControls() {
    // Publishing is tried once, and never after finish.
    if (m_mpris || m_finished)
        return;
    // The callback gives no controls while there is no main window or it has ended.
    m_mpris = MprisService::publish([this]() -> std::optional<MediaControls> {
        if (!m_main || m_main->ended())
            return std::nullopt;
        return MediaControls(m_main->engine(), m_main->actions());
    });
    platform::StartupTrace::mark("media controls published");
}

bool PlayerApplication::loadMainWindow() {
    // Loading while a window exists does nothing.
    if (m_main)
        return true;
    if (!m_playList)
        m_playList = std::make_unique<frmPlayList>(m_settings);
    // Each load asks afresh, so that a repair restart that outlived the old player, and later
    // rebuilds of its window, run as the one player.
    m_main = std::make_unique<frmCD>(
        frmCD::Environment{m_settings, [this] { return m_instance.anotherInstanceRunning(); },
                           [this] { m_instance.takeWhenReleased(); }, m_playList.get()});
    // Queued, so the refresh window is built after the main window's signal has returned.
    connect(m_main.get(), &frmCD::refreshRequested, this, &PlayerApplication::showRefreshWindow,
            Qt::QueuedConnection);
    connect(m_main.get(), &frmCD::endRequested, this, &PlayerApplication::finish);
    const PlayerStartup::Outcome outcome = m_main->Form_Load(m_commandLine);
    // A start that handed its command line over, or one ended during start-up, finishes the
    // program and reports false.
    if (outcome == PlayerStartup::Outcome::HandedOver || m_main->ended()) {
        finish();
        return false;
    }
    return true;
}

void PlayerApplication::unloadMainWindow() {
    if (!m_main)
        return;
    // m_main is null at once, so a reload can build the next window; the old one is deleted after
    // the current event.
    m_main.release()->deleteLater();
}

void PlayerApplication::showRefreshWindow() {
    if (!m_main || m_refresh)
        return;
    frmRefresh::MainWindowControl control{m_main->Left(), m_main->Top(),
                                          [this] { unloadMainWindow(); },
                                          [this] { loadMainWindow(); }};
    m_refresh = std::make_unique<frmRefresh>(m_settings, std::move(control));
    connect(m_refresh.get(), &frmRefresh::unloaded, this,
            [this] { m_refresh.release()->deleteLater(); });
    m_refresh->Form_Load();
}

void PlayerApplication::finish() {
    // Later calls return at once.
    if (m_finished)
        return;
    m_finished = true;
    // Queued, so that it also ends a program whose event loop has not started yet.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace quillon
