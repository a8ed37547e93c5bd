#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

namespace quillon::test {

QString buildProgramFolder() {
    return QStringLiteral(QUILLON_PROGRAM_DIR);
}

QString testBinary(const QString& name) {
    return QStringLiteral(QUILLON_TEST_BIN_DIR) + u'/' + name;
}

ProgramFolderCopy::ProgramFolderCopy(const QString& folderName)
    : m_path(folderName.isEmpty() ? m_dir.path() : m_dir.path() + u'/' + folderName) {
    const QDir source(buildProgramFolder());
    QDir().mkpath(m_path);
    QDirIterator it(source.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = m_path + u'/' + source.relativeFilePath(from);
        if (it.fileInfo().isDir())
            QDir().mkpath(to);
        else
            QFile::copy(from, to);
    }
}

QString runTool(const QString& program, const QStringList& arguments, int* exitCode,
                const QByteArray& input) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "could not start " << program.toStdString();
        return {};
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << program.toStdString() << " did not end";
    if (process.exitStatus() != QProcess::NormalExit)
        ADD_FAILURE() << program.toStdString() << " crashed";
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

void writeExecutable(const QString& path, const QByteArray& script) {
    writeFile(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray littleEndian32(std::initializer_list<int32_t> values) {
    QByteArray bytes;
    for (const int32_t value : values) {
        char field[4];
        qToLittleEndian(value, field);
        bytes.append(field, 4);
    }
    return bytes;
}

void makeSoundFile(const QString& path, double seconds) {
    QDir().mkpath(QFileInfo(path).path());
    const QStringList encoder = path.endsWith(QLatin1String(".ogg"))
                                    ? QStringList{"audioconvert", "!", "vorbisenc", "!", "oggmux"}
                                    : QStringList{"wavenc"};
    int exitCode = -1;
    runTool(QStringLiteral("gst-launch-1.0"),
            QStringList{"-q", "audiotestsrc",
                        QStringLiteral("num-buffers=%1").arg(int(seconds * 100)),
                        "samplesperbuffer=441", "!", "audio/x-raw,rate=44100,channels=2", "!"} +
                encoder + QStringList{"!", "filesink", "location=" + path},
            &exitCode);
    ASSERT_EQ(exitCode, 0) << "gst-launch-1.0 could not make " << path.toStdString();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace quillon::test
