/*
 * Runs a private Xvfb server and a session bus for as long as the object lives. The constructor
 * learns the display number through a pipe, connects with xcb and listens on the root window.
 * Mapping any top-level window then queues a MapNotify, which waitForMappedWindow consumes;
 * forgetMappedWindows discards the backlog before a launch.
 */
#include "PrivateDisplay.h"

#include <QByteArray>
#include <QProcess>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

PrivateDisplay::PrivateDisplay() {
    int numberPipe[2];
    if (::pipe(numberPipe) != 0)
        return;
    m_server = ::fork();
    if (m_server == 0) {
        // Xvfb writes the display number it took to fd 3.
        ::dup2(numberPipe[1], 3);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(numberPipe[1]);
    char number[32] = {};
    pollfd wait{numberPipe[0], POLLIN, 0};
    // Waits up to 15 s for the number; one byte is kept back so the buffer stays zero-terminated,
    // and "1\n" becomes ":1".
    if (m_server > 0 && ::poll(&wait, 1, 15000) == 1 &&
        ::read(numberPipe[0], number, sizeof number - 1) > 0) {
        m_name = u':' + QString::fromLatin1(number).trimmed();
        m_connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
        // A failed connection still has to be disconnected to free it; ready() then reports false.
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }
    ::close(numberPipe[0]);
    if (!m_connection)
        return;
    QProcess bus;
    // With --fork the daemon detaches, and the call returns after printing its address, then its
    // pid, one per line; on failure both stay unset.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--fork"),
               QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
    if (bus.waitForFinished(10000) && bus.exitCode() == 0) {
        const QStringList lines = QString::fromLocal8Bit(bus.readAllStandardOutput()).split(u'\n');
        m_busAddress = lines.value(0).trimmed();
        m_busPid = lines.value(1).toLongLong();
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure notifications on the root report maps of its children, which are the top-level
    // windows.
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

PrivateDisplay::~PrivateDisplay() {
    // The forked bus is no child of this process, so it is stopped by its printed pid; Xvfb is a
    // child and is reaped.
    if (m_busPid > 0)
        ::kill(pid_t(m_busPid), SIGTERM);
    if (m_connection)
        xcb_disconnect(m_connection);
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }
}

bool PrivateDisplay::waitForMappedWindow(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_connection) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit marks events sent by a client and is masked off; events of any other
            // type are dropped.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&wait, 1, int(left.count()));
    }
    return false;
}

void PrivateDisplay::forgetMappedWindows() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}
