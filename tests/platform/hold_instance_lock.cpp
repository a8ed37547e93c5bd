// hold-instance-lock NAME: takes the instance lock of NAME, prints "held" or "busy", then waits
// for its standard input to close.
#include "platform/InstanceLock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    quillon::platform::InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    std::puts(lock.previousInstance() ? "busy" : "held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
