#include "player/PlayerApplication.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The command line is one text, as the shell hands over a path with blanks.
    const QString commandLine = QApplication::arguments().mid(1).join(u' ');
    quillon::PlayerApplication player(quillon::Settings::shared(), commandLine);
    if (!player.start())
        return 0;
    return app.exec();
}
