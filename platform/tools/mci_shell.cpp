// Talks to the device layer directly: one command text a line from standard input; for each, the
// return code, a tab and the reply on one line.
#include "platform/mci/MciInterpreter.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1) {
        std::cerr << "usage: mci-shell < commands\n"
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
