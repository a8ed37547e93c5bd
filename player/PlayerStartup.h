#pragma once

#include <QString>

namespace quillon {

class CDengine;
class Settings;

// What the start-up sequence asks of the main window around it.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Whether another player is running; asked once, at step 3.
    virtual bool anotherInstanceRunning() = 0;
    // This process goes on as the player while the one it replaces is still ending: it becomes
    // the running player as soon as that one has gone.
    virtual void takeOverWhenOtherEnds() = 0;
    virtual void startWelcome() = 0;
    virtual void RepairDefaultSkin() = 0;
    virtual void resetRepairCount() = 0;
    virtual void showPlayList() = 0;
    virtual void placeMainWindow(float leftTwips, float topTwips) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void vskAddExternalFile(const QString& path) = 0;
    virtual void putIconInTray() = 0;
    virtual void LoadSkin() = 0;
    virtual void showMainWindow() = 0;
    // The program ends at once (as after LoadSkin's fatal errors); later steps are skipped.
    virtual bool ended() const = 0;
};

// The player's start-up: records the version, hands a second start's command line to the
// running player, runs the first-start set-up, places the window, opens the CD device,
// interprets the command line and loads the skin.
class PlayerStartup {
public:
    enum class Outcome { Started, HandedOver };

    static const QString kVersion;    // "6.0"
    static const QString kSafeSwitch; // "-safe"
    static const QString kSupportAddress;

    PlayerStartup(CDengine& engine, const Settings& settings, StartupHost& host);

    Outcome run(const QString& commandLine);

    // Whether a start with `commandLine` opens a media file rather than playing the disc.
    static bool opensMediaFile(const QString& commandLine);
    // The "Track" test shared with the hand-over: characters 4 to 8 of a track file's path.
    static bool isTrackFile(const QString& text);
    // Characters 9 and 10 of a track file's path, read by their leading number.
    static int16_t trackNumber(const QString& text);

private:
    bool handOverToRunningPlayer(const QString& commandLine);
    void consumeStaleRepair();
    void firstStart();
    void interpret(const QString& text);
    void onStartupError();

    CDengine& m_engine;
    const Settings& m_settings;
    StartupHost& m_host;
};

} // namespace quillon
