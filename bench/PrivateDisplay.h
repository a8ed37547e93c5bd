#pragma once

#include <QString>

#include <sys/types.h>

#include <xcb/xcb.h>

// A private desktop of the benchmark's own, so that no other program's windows take part: an Xvfb
// display, watched for the top-level windows that programs map on it, and a session bus, as a
// desktop has (without one, Qt's tray icon waits for D-Bus to autolaunch a bus of its own).
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ready() const { return m_connection != nullptr; }
    // ":N", for DISPLAY.
    const QString& name() const { return m_name; }
    // For DBUS_SESSION_BUS_ADDRESS; empty when no bus could be started.
    const QString& sessionBus() const { return m_busAddress; }
    // Waits up to `timeoutMs` for the next top-level window to be mapped; false on timeout.
    bool waitForMappedWindow(int timeoutMs);
    // Drops the notifications of windows mapped so far.
    void forgetMappedWindows();

private:
    pid_t m_server = -1;
    QString m_name;
    xcb_connection_t* m_connection = nullptr;
    QString m_busAddress;
    qint64 m_busPid = -1;
};
