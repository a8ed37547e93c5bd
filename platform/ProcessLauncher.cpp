/*
 * Splits command lines into a program and its arguments and starts them detached through QProcess,
 * with no shell between. start runs split and hands the parts to startProgram, which gives the
 * child a copy of the system environment holding the window style as a number. A suite program
 * reads that number in applyStartupWindowStyle, removes it from its own environment, and shows its
 * window accordingly.
 */
#include "platform/ProcessLauncher.h"

#include "platform/GstPluginScope.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QWidget>

namespace quillon::platform {
namespace {

const char kStyleVariable[] = "QUILLON_WINDOW_STYLE";

// A bare name is looked up on the PATH; one holding '/' must be an existing executable file.
bool namesProgram(const QString& path) {
    if (!path.contains(u'/'))
        return !QStandardPaths::findExecutable(path).isEmpty();
    // A data file that happens to share the prefix of a folder with blanks is not a program.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Double quotes switch quoting and are dropped; a blank or tab outside quotes ends an argument.
// `pending` lets "" give an empty argument while runs of blanks give none. Example: `a "" "b c"d`
// gives "a", "" and "b cd". A quote left open keeps the rest of the text in one argument.
QStringList splitArguments(QStringView text) {
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool pending = false;
    for (QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            pending = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (pending)
                arguments.append(current);
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        arguments.append(current);
    return arguments;
}

} // namespace

QStringList ProcessLauncher::split(const QString& commandLine) {
    const QString line = commandLine.trimmed();
    if (line.isEmpty())
        return {};
    // A quoted program is the text up to the next quote, not checked; an unclosed quote makes the
    // rest of the line the program, with no arguments.
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        if (close < 0)
            return {line.mid(1)};
        return QStringList{line.mid(1, close - 1)} +
               splitArguments(QStringView(line).mid(close + 1));
    }
    // Tries each blank in turn: for "/opt/my app/run -x", "/opt/my" is no executable file but
    // "/opt/my app/run" is, giving that program and the argument "-x".
    qsizetype end = line.indexOf(u' ');
    while (end >= 0 && !namesProgram(line.left(end)))
        end = line.indexOf(u' ', end + 1);
    if (end < 0 && !namesProgram(line))
        end = line.indexOf(u' '); // nothing exists: the first word is the program that fails
    // No blank at all, or the whole line names a program: the whole line is the program.
    if (end < 0)
        return {line};
    return QStringList{line.left(end)} + splitArguments(QStringView(line).mid(end + 1));
}

bool ProcessLauncher::start(const QString& commandLine, WindowStyle style) {
    QStringList parts = split(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return startProgram(program, parts, style);
}

bool ProcessLauncher::startProgram(const QString& program, const QStringList& arguments,
                                   WindowStyle style) {
    // An empty program fails here, before any process is made.
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The style is set only in the child's copy of the environment, not in this process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    GstPluginScope::restoreFor(environment);
    environment.insert(QLatin1String(kStyleVariable), QString::number(int(style)));
    process.setProcessEnvironment(environment);
    // startDetached is false when the program cannot be started; the local QProcess going out of
    // scope does not end the child.
    return process.startDetached();
}

bool ProcessLauncher::startupWindowStyleRequested() {
    // Only whether the variable is set counts, even when its value is no number.
    return qEnvironmentVariableIsSet(kStyleVariable);
}

void ProcessLauncher::applyStartupWindowStyle(QWidget* window) {
    bool known = false;
    // `known` is false when the variable is unset or not an integer; a number outside the enum,
    // such as 5, is known and falls to the default case.
    const auto style = WindowStyle(qEnvironmentVariableIntValue(kStyleVariable, &known));
    // Children of this program must not inherit the request.
    qunsetenv(kStyleVariable);
    if (!known) {
        window->show();
        return;
    }
    switch (style) {
    // Hidden shows nothing at all.
    case WindowStyle::Hidden:
        break;
    case WindowStyle::MaximizedFocus:
        window->showMaximized();
        break;
    case WindowStyle::MinimizedFocus:
    case WindowStyle::MinimizedNoFocus:
        window->showMinimized();
        break;
    case WindowStyle::NormalNoFocus:
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
        break;
    default:
        window->show();
        break;
    }
    // Only the three Focus styles raise and activate; 5, Hidden and the NoFocus styles do not.
    if (style == WindowStyle::MaximizedFocus || style == WindowStyle::NormalFocus ||
        style == WindowStyle::MinimizedFocus) {
        window->raise();
        window->activateWindow();
    }
}

} // namespace quillon::platform
