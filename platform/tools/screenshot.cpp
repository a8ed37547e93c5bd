// screenshot FILE.png [X Y WIDTH HEIGHT]: saves the whole screen of $DISPLAY, or that part of it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: screenshot FILE.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    int part[4] = {0, 0, -1, -1};
    for (int i = 2; i < argc; ++i)
        part[i - 2] = std::atoi(argv[i]);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0, part[0], part[1], part[2], part[3])
                        .save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "screenshot: could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
