// Fills a desktop entry template as the optimizer's registration does, for the install.
//
//   desktop-entry TEMPLATE PLAYER OPTIMIZER ICON OUT
#include "optimizer/DesktopProjection.h"

#include <QFile>

#include <cstdio>

// The template is read as UTF-8 and the four arguments in the local 8-bit encoding. fillEntry
// fills in the player, optimizer and icon, and the result is written as UTF-8. The exit code is 2
// for bad usage and 1 when a file cannot be read or written.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: desktop-entry TEMPLATE PLAYER OPTIMIZER ICON OUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "desktop-entry: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString entry = quillon::optimizer::DesktopProjection::fillEntry(
        QString::fromUtf8(in.readAll()), QString::fromLocal8Bit(argv[2]),
        QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    QFile out(QString::fromLocal8Bit(argv[5]));
    const QByteArray bytes = entry.toUtf8();
    // A short write counts as a failure, the same as a file that cannot be opened.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "desktop-entry: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
