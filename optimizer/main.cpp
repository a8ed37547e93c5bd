#include "optimizer/frmskin.h"
#include "platform/InstanceLock.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    using namespace quillon;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon Optimizer"));
    QApplication::setWindowIcon(
        QIcon(platform::ProgramFolder::path() + QStringLiteral("/qln.png")));
    platform::InstanceLock instance(QStringLiteral("qlnopt"));
    if (instance.previousInstance())
        return 0;
    optimizer::frmskin window;
    if (!window.Form_Load([&] { return instance.anotherInstanceRunning(); }))
        return 0;
    platform::ProcessLauncher::applyStartupWindowStyle(&window);
    return app.exec();
}
