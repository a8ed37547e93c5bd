#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quillon::platform {

// How a started program shows its first window; the numbers are those the command lines of the
// suite were written with.
enum class WindowStyle {
    Hidden = 0,
    NormalFocus = 1,
    MinimizedFocus = 2,
    MaximizedFocus = 3,
    NormalNoFocus = 4,
    MinimizedNoFocus = 6,
};

// Starts programs, never through a shell: a command line holding ';', '$()' or quotes runs
// nothing but the named program. The child is detached and outlives its parent. Our own
// programs learn the window style from QUILLON_WINDOW_STYLE and apply it with
// applyStartupWindowStyle.
class ProcessLauncher {
public:
    // The program and its arguments. A quoted program is taken as quoted; an unquoted one is the
    // shortest prefix ending before a blank that names an executable file or a program on the
    // PATH (else the whole text, else the first word), so a path with blanks works unquoted.
    // Arguments are split at blanks outside double quotes.
    static QStringList split(const QString& commandLine);

    // Starts a program by a command line someone else wrote (a skin, a setting, a fixed outside
    // program). False when nothing could be started (an empty line, a missing program).
    static bool start(const QString& commandLine, WindowStyle style = WindowStyle::NormalFocus);

    // Starts a program whose path we know, such as one of ours in the program folder: the path
    // is taken whole, blanks and all, and never guessed at. False when it could not be started.
    static bool startProgram(const QString& program, const QStringList& arguments = {},
                             WindowStyle style = WindowStyle::NormalFocus);

    // Shows a program's main window as its starter asked; without a request, normally. The
    // request is used up by the first window shown.
    static void applyStartupWindowStyle(QWidget* window);
    static bool startupWindowStyleRequested();
};

} // namespace quillon::platform
