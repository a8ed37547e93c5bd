#include "platform/SysTray.h"

#include <QApplication>
#include <QSystemTrayIcon>

namespace quillon::platform {

SysTray::SysTray(QObject* parent) : QObject(parent) {}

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
    if (inTray)
        ensureIcon();
    if (!m_icon)
        return;
    if (inTray && QSystemTrayIcon::isSystemTrayAvailable())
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
