/*
 * Starts the optimizer in one of two ways, chosen from the raw arguments before any application
 * object exists. A skin install request runs headless through SkinInstallCommand and exits with
 * its result. Otherwise a widget application sets its name, desktop entry and icon, and quits
 * quietly when another instance holds the lock. If Form_Load agrees, it runs the options window
 * until the event loop ends.
 */
#include "optimizer/archive/SkinInstallCommand.h"
#include "optimizer/frmskin.h"
#include "platform/InstanceLock.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"
#include "skin/SkinFiles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>

namespace {

// An install from the command line shows no window and needs no display.
int installSkin(int argc, char** argv) {
    using namespace quillon;
    // The offscreen platform is set before the application is made, so the install needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return optimizer::SkinInstallCommand::run(
        app.arguments().mid(1), SkinFiles::skinsFolder(platform::ProgramFolder::path()), out, err);
}

} // namespace

int main(int argc, char** argv) {
    using namespace quillon;
    // Read straight from argv: the choice between QGuiApplication and QApplication must be made
    // before either exists.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (optimizer::SkinInstallCommand::requested(arguments))
        return installSkin(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon Optimizer"));
    // Links the windows to the installed desktop entry (its icon and name in the shell).
    QGuiApplication::setDesktopFileName(QStringLiteral("qlnopt"));
    QApplication::setWindowIcon(
        QIcon(platform::ProgramFolder::path() + QStringLiteral("/qln.png")));
    // Declared before the window, so the lock outlives it. Form_Load's check captures it by
    // reference and tests it again.
    platform::InstanceLock instance(QStringLiteral("qlnopt"));
    if (instance.previousInstance())
        return 0;
    optimizer::frmskin window;
    // A false answer ends the program with 0, the same quiet exit as a previous instance found at
    // start.
    if (!window.Form_Load([&] { return instance.anotherInstanceRunning(); }))
        return 0;
    platform::ProcessLauncher::applyStartupWindowStyle(&window);
    return app.exec();
}
