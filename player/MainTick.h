#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

class CDengine;
class PlayerActions;
class PlayerHost;
class Settings;

// The main window's one-second tick: refreshes the display and the tray tip, stops (and may
// repeat) the disc at its end, acts on the requests other processes leave in the settings
// ("NewCD", "ChangeSkin") and keeps the windows docked to the screen edges and to each other.
class MainTick {
public:
    static constexpr int kIntervalMs = 1000;
    // Windows this close to a screen edge (twips) are pulled onto it.
    static constexpr float kDockDistance = 200;

    MainTick(CDengine& engine, const Settings& settings, PlayerHost& host, PlayerActions& actions);

    void run();

    // "0" before a seconds value below 10.
    static QString twoDigitSeconds(int seconds);

private:
    void showPosition();
    void showMedia();
    void showDisc();
    QString elapsedText();
    QString remainingText();
    void endOfDisc();
    void handOver();
    void changeSkin();
    void dock();

    CDengine& m_engine;
    const Settings& m_settings;
    PlayerHost& m_host;
    PlayerActions& m_actions;
    // The disc length as the last readable reply gave it.
    int16_t m_discMinutes = 0;
    int16_t m_discSeconds = 0;
};

} // namespace quillon
