#pragma once

#include "platform/InstanceLock.h"
#include "player/settings/Settings.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace quillon {

class MprisService;
class frmCD;
class frmPlayList;
class frmRefresh;

// The player process: one main window at a time, rebuilt by the refresh window when round
// window mode is switched off, and the end of the program when the main window asks for it. The
// playlist window is the program's: each main window in turn drives the same one.
class PlayerApplication : public QObject {
    Q_OBJECT
public:
    PlayerApplication(Settings settings, QString commandLine);
    ~PlayerApplication() override;

    // Loads the main window and runs its start-up. False when this process has nothing more to
    // do (a second start handed its command line over, or the program was ended).
    bool start();

    frmCD* mainWindow() const { return m_main.get(); }
    frmPlayList* playList() const { return m_playList.get(); }
    frmRefresh* refreshWindow() const { return m_refresh.get(); }

private:
    bool loadMainWindow();
    void unloadMainWindow();
    void showRefreshWindow();
    void finish();
    // Media keys and the desktop's media controls (MPRIS), where there is a session bus.
    void publishMediaControls();

    Settings m_settings;
    QString m_commandLine;
    platform::InstanceLock m_instance;
    // Before the main window, which lets go of it when it goes.
    std::unique_ptr<frmPlayList> m_playList;
    std::unique_ptr<frmCD> m_main;
    std::unique_ptr<frmRefresh> m_refresh;
    // After the main window: it goes first, while the window it asks for still exists.
    std::unique_ptr<MprisService> m_mpris;
    bool m_finished = false;
};

} // namespace quillon
