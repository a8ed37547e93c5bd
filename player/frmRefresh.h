#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace quillon {

class Settings;

// The small window shown while the main window is rebuilt to drop its elliptic outline: it
// takes the main window down, brings it back anew after 0.9 s and closes itself after 2.5 s.
class frmRefresh : public QWidget {
    Q_OBJECT
public:
    struct MainWindowControl {
        float leftTwips = 0;
        float topTwips = 0;
        std::function<void()> unload;
        std::function<void()> makeVisible; // loads the main window anew when it is not loaded
    };

    frmRefresh(const Settings& settings, MainWindowControl mainWindow);

    void Form_Load();
    int16_t RefreshTicks() const { return m_ticks; }
    QTimer* Timer1() const { return m_timer; }

signals:
    void unloaded();

private:
    void Timer1_Timer();

    const Settings& m_settings;
    MainWindowControl m_main;
    QLabel* m_label1;
    QTimer* m_timer;
    int16_t m_ticks = 0;
};

} // namespace quillon
