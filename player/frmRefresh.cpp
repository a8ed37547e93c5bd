/*
 * Takes the main window down and brings it back on a timer. Form_Load saves the Refresh flag and
 * the main window's place in twips, unloads it, then counts ticks of 100 ms. From tick 9 each tick
 * asks for the main window to be made visible; at tick 25 the timer stops, the window hides and
 * unloaded is emitted.
 */
#include "player/frmRefresh.h"

#include "player/settings/Settings.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace quillon {

frmRefresh::frmRefresh(const Settings& settings, MainWindowControl mainWindow)
    : m_settings(settings), m_main(std::move(mainWindow)),
      m_label1(new QLabel(QStringLiteral("Switching Window Mode..."), this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("frmRefresh"));
    setWindowTitle(QStringLiteral("Veskor Quillon"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    resize(260, 60);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmRefresh::Timer1_Timer);
}

void frmRefresh::Form_Load() {
    m_settings.saveBoolean(QStringLiteral("Refresh"), true);
    m_settings.saveNumber(QStringLiteral("Xpos"), m_main.leftTwips);
    m_settings.saveNumber(QStringLiteral("Ypos"), m_main.topTwips);
    m_main.unload();
    m_ticks = 0;
    m_timer->start();
    show();
}

void frmRefresh::Timer1_Timer() {
    ++m_ticks;
    // makeVisible runs on every tick from 9 to 25, seventeen calls in all, not once.
    if (m_ticks >= 9)
        m_main.makeVisible();
    if (m_ticks >= 25) {
        m_timer->stop();
        hide();
        emit unloaded();
    }
}

} // namespace quillon
