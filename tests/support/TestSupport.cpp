/*
 * Helpers shared by the tests find the build's folders, copy the program folder, run child
 * programs with a time limit, poll for a condition, and write and read files. They also make test
 * tones with GStreamer and drive X11 windows through xdotool. makeSoundFile and every xdotool
 * helper go through runTool, so their failures show up as its test failures, exit code and output.
 */
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::test {

QString buildProgramFolder() {
    // The folder comes from a compile-time definition, so tests use the build's own programs and
    // skins.
    return QStringLiteral(QUILLON_PROGRAM_DIR);
}

QString testBinary(const QString& name) {
    return QStringLiteral(QUILLON_TEST_BIN_DIR) + u'/' + name;
}

ProgramFolderCopy::ProgramFolderCopy(const QString& folderName)
    : m_path(folderName.isEmpty() ? m_dir.path() : m_dir.path() + u'/' + folderName) {
    const QDir source(buildProgramFolder());
    QDir().mkpath(m_path);
    // Hidden entries are included and subfolders are walked. QFile::copy does not overwrite, and
    // its failures are not checked.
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

// A plain fork and exec rather than QProcess, which starts children with vfork: the
// ThreadSanitizer build loses track of memory across a vfork and reports nonsense.
QString runTool(const QString& program, const QStringList& arguments, int* exitCode,
                const QByteArray& input) {
    // Both pipes are close-on-exec. After dup2, only the standard input and output copies survive
    // the exec; the child's standard error stays the test's.
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for " << program.toStdString();
        return {};
    }
    // argv points into these words, so they must outlive the exec. The program is encoded as a
    // file name and the arguments in the local 8-bit encoding.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    // _exit skips the parent's exit handlers in the forked copy. The 127 after a failed exec is
    // read below as "could not start".
    if (child == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The child's pipe ends are closed whether or not the fork worked. On failure the parent's
    // ends are closed too.
    if (child < 0) {
        ::close(in[1]);
        ::close(out[0]);
        ADD_FAILURE() << "could not start " << program.toStdString();
        return {};
    }
    // The inputs are short: they fit the pipe, so writing first cannot block on the output.
    const ::sighandler_t oldPipe = std::signal(SIGPIPE, SIG_IGN);
    if (!input.isEmpty() && ::write(in[1], input.constData(), size_t(input.size())) < 0)
        ADD_FAILURE() << program.toStdString() << " did not take its input";
    ::close(in[1]);
    std::signal(SIGPIPE, oldPipe);

    QByteArray output;
    QDeadlineTimer deadline(60000);
    bool ended = false;
    // Reads until end of file, which comes once every write end of the output pipe is closed,
    // normally when the child exits. Polls in 100 ms steps against a 60-second deadline.
    while (!deadline.hasExpired()) {
        pollfd readable{out[0], POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        // A read error also counts as the end.
        if (got <= 0) {
            ended = true;
            break;
        }
        output.append(buffer, got);
    }
    ::close(out[0]);
    // The child is killed only on timeout. waitpid then reaps it in either case, retrying when a
    // signal interrupts the wait.
    if (!ended) {
        ADD_FAILURE() << program.toStdString() << " did not end";
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit 127 with no output is taken as a failed exec. A program that exits 127 after printing
    // something is accepted.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && output.isEmpty())
        ADD_FAILURE() << "could not start " << program.toStdString();
    else if (!WIFEXITED(status))
        ADD_FAILURE() << program.toStdString() << " crashed";
    // -1 when the child did not exit normally, for example after a signal.
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return QString::fromUtf8(output);
}

// The condition is checked first, so one that is already true returns at once without processing
// events. Between tries, events run for up to 20 ms, then the thread sleeps 5 ms.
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

// Missing parent folders are made first. ASSERT_TRUE in a void function only returns from it, so
// after a failed open the caller goes on with nothing written.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

void writeExecutable(const QString& path, const QByteArray& script) {
    writeFile(path, script);
    // Owner read, write and execute only; every other permission bit is removed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each value becomes four bytes, lowest first. For example, {1, 256} gives 01 00 00 00 00 01 00
// 00.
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
    // A path ending in .ogg gets a Vorbis encoder and an Ogg muxer; any other path gets a WAV
    // encoder.
    const QStringList encoder = path.endsWith(QLatin1String(".ogg"))
                                    ? QStringList{"audioconvert", "!", "vorbisenc", "!", "oggmux"}
                                    : QStringList{"wavenc"};
    int exitCode = -1;
    // Buffers of 441 samples at 44100 Hz last 10 ms, so 100 buffers make a second. For example,
    // 2.5 seconds gives 250 buffers, and int() drops any fraction of a buffer.
    runTool(QStringLiteral("gst-launch-1.0"),
            QStringList{"-q", "audiotestsrc",
                        QStringLiteral("num-buffers=%1").arg(int(seconds * 100)),
                        "samplesperbuffer=441", "!", "audio/x-raw,rate=44100,channels=2", "!"} +
                encoder + QStringList{"!", "filesink", "location=" + path},
            &exitCode);
    ASSERT_EQ(exitCode, 0) << "gst-launch-1.0 could not make " << path.toStdString();
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList xdotool(const QStringList& arguments, bool* ok) {
    int exitCode = -1;
    const QString output = runTool(QStringLiteral("xdotool"), arguments, &exitCode);
    if (ok)
        *ok = exitCode == 0;
    // One entry per output line, with blank lines dropped.
    return output.split(u'\n', Qt::SkipEmptyParts);
}

QStringList shownWindowsOf(qint64 pid) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid)});
}

QStringList shownWindowsTitled(const QString& title) {
    // The title is escaped and anchored at both ends, so only a window of exactly that name
    // matches.
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), u'^' + QRegularExpression::escape(title) + u'$'});
}

void clickAt(QPoint at, const QString& window) {
    // No --sync: it waits for ever when the pointer is there already.
    QStringList arguments{QStringLiteral("mousemove")};
    // With a window, xdotool takes the coordinates relative to it; without one, it takes them as
    // screen coordinates.
    if (!window.isEmpty())
        arguments << QStringLiteral("--window") << window;
    arguments << QString::number(at.x()) << QString::number(at.y()) << QStringLiteral("click")
              << QStringLiteral("1");
    bool ok = false;
    xdotool(arguments, &ok);
    EXPECT_TRUE(ok) << "xdotool " << arguments.join(u' ').toStdString();
}

void pressKeyIn(const QString& window, const QString& key) {
    bool focused = false, pressed = false;
    // --sync waits until the window has focus before the key is sent. --clearmodifiers keeps
    // modifier keys that are held down from changing the key.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, &focused);
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key}, &pressed);
    EXPECT_TRUE(focused && pressed)
        << "key " << key.toStdString() << " in " << window.toStdString();
}

} // namespace quillon::test
