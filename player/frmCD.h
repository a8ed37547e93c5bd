#pragma once

#include "imaging/cDIBSectionRegion.h"
#include "platform/SysTray.h"
#include "player/CDengine.h"
#include "player/PlayerStartup.h"
#include "player/SkinRepair.h"
#include "player/SkinnedWindow.h"
#include "player/frmPlayList.h"
#include "player/settings/Settings.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace quillon {

class ImageButton;
class SkinScript;

// The player's main window: the skin's background, seven transport buttons and the text
// display. It owns the one CDengine, the two window regions and the playlist window.
class frmCD : public SkinnedWindow, private StartupHost, private SkinRepairHost {
    Q_OBJECT
public:
    struct Environment {
        Settings settings;
        // The previous-instance test, asked at each load of the main window.
        std::function<bool()> anotherInstanceRunning;
    };

    explicit frmCD(Environment environment);
    ~frmCD() override;

    // The start-up sequence; the window shows itself through LoadSkin.
    PlayerStartup::Outcome Form_Load(const QString& commandLine);

    CDengine& engine() { return m_engine; }
    void LoadSkin() override;
    void ApplyRoundWindow();
    void UpdatePlayList();

    // The playlist window, loaded on first use.
    frmPlayList& PlayList();
    bool playListLoaded() const { return m_playList != nullptr; }
    void unloadPlayList();

    // The skin folder: the script path held by Text1 without its last 10 characters.
    QString skinFolder() const { return m_text1.left(m_text1SelLength); }
    const QString& Text1() const { return m_text1; }
    QLabel* Label1() const { return m_label1; }
    ImageButton* button(int index) const { return m_buttons[size_t(index)]; }
    platform::SysTray& cSysTray1() { return m_tray; }
    const cDIBSectionRegion& MainRegion() const { return m_mainRegion; }
    const cDIBSectionRegion& PlayListRegion() const { return m_playListRegion; }
    uint8_t RepairCount() const { return m_repair.RepairCount(); }
    QString caption() const { return windowTitle(); }

    // The program has been told to end; nothing more happens in this window.
    bool ended() const override { return m_ended; }

signals:
    // Round window mode was switched off: the window must be rebuilt without its ellipse.
    void refreshRequested();
    // The program must end.
    void endRequested();

private:
    // StartupHost
    bool anotherInstanceRunning() override;
    void startWelcome() override;
    void RepairDefaultSkin() override { m_repair.RepairDefaultSkin(); }
    void resetRepairCount() override { m_repair.resetRepairCount(); }
    void showPlayList() override;
    void placeMainWindow(float leftTwips, float topTwips) override;
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void vskAddExternalFile(const QString& path) override;
    void putIconInTray() override { m_tray.setInTray(true); }
    void showMainWindow() override { show(); }
    // SkinRepairHost
    void endProgram() override;

    // The steps of LoadSkin.
    void hideDisplay();
    void selectScript();
    void applyWindowSize(const SkinScript& script);
    void applyButtons(const SkinScript& script);
    bool applyRoundMode(const SkinScript& script);
    void applyDisplay(const SkinScript& script);
    void applyPlayList(const SkinScript& script);
    bool loadBitmaps();
    void onImageError();
    void shapeWindows();

    Environment m_environment;
    CDengine m_engine;
    SkinRepair m_repair;
    platform::SysTray m_tray;
    cDIBSectionRegion m_mainRegion;
    cDIBSectionRegion m_playListRegion;
    QLabel* m_label1;
    std::array<ImageButton*, 7> m_buttons{};
    QPointer<frmPlayList> m_playList;
    QString m_text1;
    int m_text1SelLength = 0;
    bool m_ended = false;
};

} // namespace quillon
