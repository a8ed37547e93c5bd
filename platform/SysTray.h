#pragma once

#include <QObject>
#include <QString>

class QSystemTrayIcon;
class QTimer;

namespace quillon::platform {

// The player's notification-area icon: a tip text that reads back what was written, an in-tray
// switch, and a click event carrying the mouse button (1 = left, 2 = right, 4 = middle). Where
// the desktop has no tray it keeps its state and stays silent. The icon itself follows the switch
// a moment later (see setInTray).
class SysTray : public QObject {
    Q_OBJECT
public:
    explicit SysTray(QObject* parent = nullptr);
    ~SysTray() override;

    QString TooltipText() const { return m_tip; }
    void setTooltipText(const QString& text);
    bool InTray() const { return m_inTray; }
    void setInTray(bool inTray);

    // Until releaseIcon the switch is kept but the icon does not follow it: a program holds the
    // icon back while its window comes up.
    void holdIcon();
    void releaseIcon();

    // Whether an icon is really shown in a notification area now.
    bool iconVisible() const;

signals:
    void MouseDown(int button);

private:
    void ensureIcon();
    void applyInTray();

    QSystemTrayIcon* m_icon = nullptr;
    QString m_tip;
    bool m_inTray = false;
    bool m_held = false;
    QTimer* m_apply;
};

} // namespace quillon::platform
