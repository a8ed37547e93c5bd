/*
 * Runs a single splash: a later copy exits at once, and the app quits when the window ends.
 */
#include "platform/InstanceLock.h"
#include "welcome/Form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon Welcome"));
    const quillon::platform::InstanceLock instance(QStringLiteral("welcome"));
    if (instance.previousInstance())
        return 0;
    quillon::welcome::Form1 form;
    // Connected before Form_Load so an early end still quits.
    QObject::connect(&form, &quillon::welcome::Form1::ended, &app, &QCoreApplication::quit);
    form.Form_Load();
    return app.exec();
}
