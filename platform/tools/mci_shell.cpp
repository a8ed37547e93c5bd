// Talks to the device layer directly: one command text a line from standard input; for each, the
// return code, a tab and the reply on one line.
//   mci-shell --default-drive   prints the CD drive libcdio finds; exits 1 when there is none.
#include "platform/mci/CdDisc.h"
#include "platform/mci/MciInterpreter.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--default-drive") {
        const QString drive = quillon::platform::defaultCdDrive();
        std::cout << drive.toLocal8Bit().constData() << std::endl;
        return drive.isEmpty() ? 1 : 0;
    }
    if (argc > 1) {
        std::cerr << "usage: mci-shell < commands\n"
                     "       mci-shell --default-drive\n"
                     "  e.g. echo 'open cdaudio alias cd' | mci-shell\n";
        return 2;
    }
    constexpr int ReplyLength = 256;
    const auto interpreter = quillon::platform::MciInterpreter::shared();
    std::string line;
    while (std::getline(std::cin, line)) {
        const quillon::platform::MciResult result =
            interpreter->send(QString::fromLocal8Bit(line.c_str()).trimmed(), ReplyLength);
        std::cout << result.code << '\t' << result.reply.toLocal8Bit().constData() << std::endl;
    }
    quillon::platform::MciInterpreter::replaceShared(nullptr); // closes every device
    return 0;
}
