// Draws the player's icon into an icon theme folder at build time, in every size desktops ask
// for and as a scalable picture.
//
//   icongen THEME_FOLDER NAME    (writes THEME_FOLDER/<size>x<size>/apps/NAME.png and
//                                 THEME_FOLDER/scalable/apps/NAME.svg)
#include "player/PlayerIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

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
    ok = writeFile(theme + QStringLiteral("/scalable/apps/") + name + QStringLiteral(".svg"),
                   quillon::playerIconSvg()) &&
         ok;
    if (!ok)
        std::fprintf(stderr, "icongen: an icon could not be written into %s\n", argv[1]);
    return ok ? 0 : 1;
}
