#include "platform/SysTray.h"

#include "platform/StartupTrace.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>

namespace quillon::platform {

namespace {

// Long enough for the event loop to send the windows shown meanwhile to the display first.
constexpr int kApplyDelayMs = 50;

} // namespace

SysTray::SysTray(QObject* parent) : QObject(parent), m_apply(new QTimer(this)) {
    m_apply->setSingleShot(true);
    m_apply->setInterval(kApplyDelayMs);
    connect(m_apply, &QTimer::timeout, this, &SysTray::applyInTray);
}

SysTray::~SysTray() {
    if (m_icon)
        m_icon->hide();
}

void SysTray::setTooltipText(const QString& text) {
    m_tip = text;
    if (m_icon)
        m_icon->setToolTip(text);
}

void SysTray::setInTray(bool inTray) {
    m_inTray = inTray;
    // Finding the desktop's tray goes over D-Bus and takes longer than drawing a window: the
    // icon may well come a moment after the windows shown meanwhile rather than hold them back.
    if (!m_held && !m_apply->isActive())
        m_apply->start();
}

void SysTray::holdIcon() {
    m_held = true;
    m_apply->stop();
}

void SysTray::releaseIcon() {
    if (!m_held)
        return;
    m_held = false;
    applyInTray();
}

void SysTray::applyInTray() {
    if (m_inTray) {
        ensureIcon();
        StartupTrace::mark("icon in tray");
    }
    if (!m_icon)
        return;
    if (m_inTray && QSystemTrayIcon::isSystemTrayAvailable())
        m_icon->show();
    else
        m_icon->hide();
}

bool SysTray::iconVisible() const {
    return m_icon && m_icon->isVisible();
}

void SysTray::ensureIcon() {
    if (m_icon)
        return;
    m_icon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_icon->setToolTip(m_tip);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                case QSystemTrayIcon::Trigger:
                case QSystemTrayIcon::DoubleClick:
                    emit MouseDown(1);
                    break;
                case QSystemTrayIcon::MiddleClick:
                    emit MouseDown(4);
                    break;
                case QSystemTrayIcon::Context:
                    emit MouseDown(2);
                    break;
                default:
                    break;
                }
            });
}

} // namespace quillon::platform
