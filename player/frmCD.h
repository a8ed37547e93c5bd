#pragma once

#include "imaging/cDIBSectionRegion.h"
#include "platform/SysTray.h"
#include "player/CDengine.h"
#include "player/MainTick.h"
#include "player/PlayerActions.h"
#include "player/PlayerHost.h"
#include "player/PlayerStartup.h"
#include "player/SkinRepair.h"
#include "player/SkinnedWindow.h"
#include "player/frmPlayList.h"
#include "player/settings/Settings.h"
#include "skin/SkinScript.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace quillon {

class ImageButton;

// The player's main window: the skin's background, seven transport buttons and the text
// display. It owns the one CDengine and the two window regions, and drives the playlist window.
class frmCD : public SkinnedWindow,
              private StartupHost,
              private SkinRepairHost,
              private PlayerHost {
    Q_OBJECT
public:
    struct Environment {
        Settings settings;
        // The previous-instance test, asked at each load of the main window.
        std::function<bool()> anotherInstanceRunning;
        // Takes the previous-instance lock the moment its holder lets it go.
        std::function<void()> takeInstanceWhenReleased = {};
        // The program's playlist window, which outlives this main window and goes on to the
        // next; without one the main window makes its own.
        frmPlayList* playList = nullptr;
    };

    explicit frmCD(Environment environment);
    ~frmCD() override;

    // The start-up sequence; the window shows itself through LoadSkin.
    PlayerStartup::Outcome Form_Load(const QString& commandLine);

    CDengine& engine() { return m_engine; }
    PlayerActions& actions() { return m_actions; }
    void LoadSkin() override;
    void ApplyRoundWindow();
    void UpdatePlayList();

    // The playlist window, loaded on first use.
    frmPlayList& PlayList();
    bool playListLoaded() const { return m_playList && m_playList->loaded(); }
    bool playListShown() const { return m_playList && m_playList->isVisible(); }
    void unloadPlayList();

    // The skin folder: the script path held by Text1 without its last 10 characters.
    QString skinFolder() const { return m_text1.left(m_text1SelLength); }
    const QString& Text1() const { return m_text1; }
    QLabel* Label1() const { return m_label1; }
    ImageButton* button(SkinButton which) const { return m_buttons[size_t(which)]; }
    platform::SysTray& cSysTray1() { return m_tray; }
    const cDIBSectionRegion& MainRegion() const { return m_mainRegion; }
    const cDIBSectionRegion& PlayListRegion() const { return m_playListRegion; }
    uint8_t RepairCount() const { return m_repair.RepairCount(); }
    QString caption() const { return windowTitle(); }

    // The program has been told to end; nothing more happens in this window.
    bool ended() const override { return m_ended; }

    // ---- Playing: the tick and the inputs --------------------------------------------------
    // The display's text as the tick gave it, lines joined by CR LF.
    const QString& displayText() const { return m_displayText; }
    QTimer* Timer1() const { return m_timer1; }
    void Timer1_Timer();
    void btn_MouseDown(int index, Qt::MouseButton button);
    void btn_MouseUp(int index);
    void Label1_Click();
    void cSysTray1_MouseDown(int button);
    void Form_KeyDown(int keyCode);
    // The local files of a drop, in drop order.
    void Form_OLEDragDrop(const QStringList& files);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Round window mode was switched off: the window must be rebuilt without its ellipse.
    void refreshRequested();
    // The program must end.
    void endRequested();

private:
    // StartupHost
    bool anotherInstanceRunning() override;
    void takeOverWhenOtherEnds() override;
    void startWelcome() override;
    void RepairDefaultSkin() override { m_repair.RepairDefaultSkin(); }
    void resetRepairCount() override { m_repair.resetRepairCount(); }
    void showPlayList() override;
    void placeMainWindow(float leftTwips, float topTwips) override;
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void vskAddExternalFile(const QString& path) override;
    void putIconInTray() override { m_tray.setInTray(true); }
    void showMainWindow() override { showInFront(); }
    // SkinRepairHost
    void endProgram() override;
    // PlayerHost
    void setDisplayText(const QString& text) override;
    void setDisplayToolTip(const QString& text) override;
    QString trayTip() const override { return m_tray.TooltipText(); }
    void setTrayTip(const QString& text) override { m_tray.setTooltipText(text); }
    void setInTray(bool inTray) override { m_tray.setInTray(inTray); }
    void activateMainWindow() override;
    float screenWidth() const override;
    float screenHeight() const override;
    TwipsRect mainWindow() const override { return {Left(), Top(), Width(), Height()}; }
    void moveMainWindow(float left, float top) override;
    TwipsRect playListWindow() override;
    void movePlayListWindow(float left, float top) override;
    void clearPlayList() override;
    void setPlayListTimer(bool on) override;
    void startProgram(const QString& commandLine) override;
    void startProgram(const QString& program, const QStringList& arguments) override;

    void wireInputs();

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
    void showInFront();

    Environment m_environment;
    CDengine m_engine;
    SkinRepair m_repair;
    platform::SysTray m_tray;
    cDIBSectionRegion m_mainRegion;
    cDIBSectionRegion m_playListRegion;
    QLabel* m_label1;
    std::array<ImageButton*, 7> m_buttons{};
    // Made here only when the program has none to hand over.
    std::unique_ptr<frmPlayList> m_ownPlayList;
    QPointer<frmPlayList> m_playList;
    QString m_text1;
    int m_text1SelLength = 0;
    bool m_ended = false;

    PlayerActions m_actions{m_engine, m_environment.settings, *this};
    MainTick m_tick{m_engine, m_environment.settings, *this, m_actions};
    QTimer* m_timer1;
    QString m_displayText;
    // A window drag of ours is under way: the playlist may follow when it ends.
    bool m_dragging = false;
};

} // namespace quillon
