#include "tests/platform/MciTestSupport.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace quillon::test {

QString makeDiscImage(const QTemporaryDir& dir, const QString& lengths, const QString& name) {
    const QString cue = dir.filePath(name + ".cue");
    int exitCode = -1;
    runTool(QStringLiteral(QUILLON_MAKE_DEMO_DISC), {cue, lengths}, &exitCode);
    EXPECT_EQ(exitCode, 0) << "make-demo-disc " << lengths.toStdString();
    return cue;
}

QString mciOk(platform::MciInterpreter& mci, const QString& command) {
    const platform::MciResult result = mci.send(command, 128);
    EXPECT_EQ(result.code, 0u) << command.toStdString();
    return result.reply;
}

bool waitForMode(platform::MciInterpreter& mci, const QString& alias, const QString& mode,
                 std::chrono::milliseconds timeout) {
    return waitUntil([&] { return mci.send("status " + alias + " mode", 30).reply == mode; },
                     timeout);
}

QByteArray wavData(const QByteArray& wav) {
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (wav.mid(at, 4) == "data")
            return wav.mid(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

} // namespace quillon::test
