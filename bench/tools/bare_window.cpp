// The yardstick for the player's start-up: a bare frameless Qt window of the main window's size,
// which pays for Qt and the X connection and nothing of ours.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(300, 100);
    window.show();
    return app.exec();
}
