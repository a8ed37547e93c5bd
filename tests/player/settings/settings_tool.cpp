// A second process for the settings tests, on the shared store of this user:
//   settings-tool get SECTION DEFAULT      prints the value
//   settings-tool set SECTION TEXT
//   settings-tool many PREFIX COUNT        saves PREFIX0..PREFIX<COUNT-1>, each its own name
//   settings-tool churn SECTION SIZE       saves SECTION alternately as SIZE 'a's and SIZE 'b's,
//   forever
#include "player/settings/Settings.h"

#include <QCoreApplication>

#include <cstdio>

using quillon::Settings;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3)
        return 2;
    const Settings settings = Settings::shared();
    const QString& command = args[0];
    if (command == QLatin1String("get")) {
        std::fputs(settings.text(args[1], args[2]).toUtf8().constData(), stdout);
    } else if (command == QLatin1String("set")) {
        settings.save(args[1], args[2]);
    } else if (command == QLatin1String("many")) {
        for (int i = 0; i < args[2].toInt(); ++i)
            settings.save(args[1] + QString::number(i), args[1] + QString::number(i));
    } else if (command == QLatin1String("churn")) {
        const int size = args[2].toInt();
        for (bool a = true;; a = !a)
            settings.save(args[1], QString(size, a ? u'a' : u'b'));
    } else {
        return 2;
    }
    return 0;
}
