#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// A window's place on the screen in twips.
struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// What the player's rules (the tick and the transport actions) need of the windows around
// them. The main window implements it; the tests record it.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    // The main window's caption.
    virtual void setCaption(const QString& caption) = 0;
    // The display label: its text (lines joined by CR LF) and its tooltip.
    virtual void setDisplayText(const QString& text) = 0;
    virtual void setDisplayToolTip(const QString& text) = 0;
    // The tray icon's tip, which reads back what was written, and its in-tray switch.
    virtual QString trayTip() const = 0;
    virtual void setTrayTip(const QString& text) = 0;
    virtual void setInTray(bool inTray) = 0;
    // Brings the main window forward (left click on the tray icon).
    virtual void activateMainWindow() = 0;

    virtual float screenWidth() const = 0;
    virtual float screenHeight() const = 0;
    virtual TwipsRect mainWindow() const = 0;
    virtual void moveMainWindow(float left, float top) = 0;
    // The playlist window, whether shown or not.
    virtual TwipsRect playListWindow() = 0;
    virtual void movePlayListWindow(float left, float top) = 0;

    virtual void LoadSkin() = 0;
    virtual void UpdatePlayList() = 0;
    virtual void showPlayList() = 0;
    virtual void clearPlayList() = 0;
    virtual void vskAddExternalFile(const QString& path) = 0;
    virtual void setPlayListTimer(bool on) = 0;
    // Starts an outside program by command line; failures are ignored.
    virtual void startProgram(const QString& commandLine) = 0;
    // Starts the program at a known path with these arguments; failures are ignored.
    virtual void startProgram(const QString& program, const QStringList& arguments) = 0;
    // The program ends: the main window unloads.
    virtual void endProgram() = 0;
};

} // namespace quillon
