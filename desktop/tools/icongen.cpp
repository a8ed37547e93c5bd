// Draws the player's icon into an icon theme folder at build time, in every size desktops ask
// for and as a scalable picture.
//
//   icongen THEME_FOLDER NAME    (writes THEME_FOLDER/<size>x<size>/apps/NAME.png and
//                                 THEME_FOLDER/scalable/apps/NAME.svg)
#include "platform/files/AtomicFileWriter.h"
#include "player/PlayerIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen THEME_FOLDER NAME\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    for (int size : kSizes) {
        const QString folder = theme + QStringLiteral("/%1x%1/apps").arg(size);
        ok = QDir().mkpath(folder) &&
             quillon::playerIconPixmap(size).save(folder + u'/' + name + QStringLiteral(".png")) &&
             ok;
    }
    const QString scalable = theme + QStringLiteral("/scalable/apps");
    ok = QDir().mkpath(scalable) &&
         !quillon::AtomicFileWriter::write(scalable + u'/' + name + QStringLiteral(".svg"),
                                           quillon::playerIconSvg()) &&
         ok;
    if (!ok)
        std::fprintf(stderr, "icongen: an icon could not be written into %s\n", argv[1]);
    return ok ? 0 : 1;
}
