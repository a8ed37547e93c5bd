#include "platform/ProcessLauncher.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QLabel window(QStringLiteral("Veskor Quillon"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setAlignment(Qt::AlignCenter);
    window.resize(275, 116);
    quillon::platform::ProcessLauncher::applyStartupWindowStyle(&window);
    return app.exec();
}
