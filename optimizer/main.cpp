#include "platform/ProcessLauncher.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon Optimizer"));
    QLabel window(QStringLiteral("Veskor Quillon Optimizer"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(400, 300);
    quillon::platform::ProcessLauncher::applyStartupWindowStyle(&window);
    return app.exec();
}
