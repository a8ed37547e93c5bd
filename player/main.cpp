#include "player/PlayerApplication.h"
#include "player/PlayerIcon.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(quillon::playerIcon());
    // The command line is one text, as the shell hands over a path with blanks.
    const QString commandLine = QApplication::arguments().mid(1).join(u' ');
    quillon::PlayerApplication player(quillon::Settings::shared(), commandLine);
    if (!player.start())
        return 0;
    return app.exec();
}
