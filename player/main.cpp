#include "platform/FontWarmUp.h"
#include "platform/GstPluginScope.h"
#include "platform/StartupTrace.h"
#include "platform/mci/CdStartPreparation.h"
#include "player/PlayerApplication.h"
#include "player/PlayerIcon.h"
#include "player/PlayerStartup.h"

#include <QApplication>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The words as the shell handed them over, Qt's own options still among them.
QString rawCommandLine(int argc, char** argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    return words.join(u' ');
}

} // namespace

int main(int argc, char** argv) {
    using quillon::platform::StartupTrace;
    StartupTrace::mark("main");
    // Its few threads allocate little and seldom at once: an arena each would hold hundreds of
    // KiB for nothing.
    mallopt(M_ARENA_MAX, 1);
    // Before any thread: it changes the environment. A start that opens a media file would
    // only scan every plugin again.
    if (!quillon::PlayerStartup::opensMediaFile(rawCommandLine(argc, argv)))
        quillon::platform::GstPluginScope::narrowToCdPlayback(
            quillon::platform::GstPluginScope::defaultCacheFolder());
    // Ready by the time the start-up opens and plays the disc, instead of on the way to the
    // first frame.
    quillon::platform::CdStartPreparation::begin();
    // fontconfig reads its configuration while Qt connects to the display.
    quillon::platform::FontWarmUp fonts;
    QApplication app(argc, argv);
    StartupTrace::mark("QApplication made");
    fonts.applicationMade();
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    // Links the windows to the installed desktop entry (its icon and name in the shell).
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(quillon::playerIcon());
    StartupTrace::mark("icon drawn");
    // The command line is one text, as the shell hands over a path with blanks.
    const QString commandLine = QApplication::arguments().mid(1).join(u' ');
    quillon::PlayerApplication player(quillon::Settings::shared(), commandLine);
    StartupTrace::mark("instance lock asked");
    if (!player.start()) {
        // Handed over: the running player has what it needs. Ending at once rather than
        // returning spares waiting for a disc that is still spinning up for the read ahead.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    StartupTrace::mark("start-up sequence done");
    const int status = app.exec();
    fonts.join();
    return status;
}
