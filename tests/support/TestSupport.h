#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <ostream>

// Lets GoogleTest print Qt's texts readably.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& text : list)
        *os << '"' << text.toStdString() << "\" ";
    *os << '}';
}

namespace quillon::test {

// The program folder the build laid out, and the folder of the test programs.
QString buildProgramFolder();
QString testBinary(const QString& name);

// A private copy of the build's program folder, for tests that write into it; given a name, the
// copy is that folder inside a private temporary one.
class ProgramFolderCopy {
public:
    explicit ProgramFolderCopy(const QString& folderName = {});
    QString path() const { return m_path; }
    // The temporary folder that holds a named copy.
    QString parentPath() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs a program to its end and returns its standard output; fails the test on a crash.
QString runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr,
                const QByteArray& input = {});

// Processes events until the condition holds or the time is up; returns the condition.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

void writeFile(const QString& path, const QByteArray& bytes);
// A stand-in program: the script's text, executable by its owner.
void writeExecutable(const QString& path, const QByteArray& script);
// The values as 32-bit little-endian fields, as binary records lay them out.
QByteArray littleEndian32(std::initializer_list<int32_t> values);
// A sound file of a test tone lasting `seconds`, made with GStreamer's gst-launch-1.0: Ogg
// Vorbis for a name ending in ".ogg", else WAV.
void makeSoundFile(const QString& path, double seconds);
QByteArray readFile(const QString& path);

// X input and windows on the test display, through xdotool.
// Its output lines; `ok`, when given, says whether it succeeded (a search that finds nothing
// fails).
QStringList xdotool(const QStringList& arguments, bool* ok = nullptr);
// The shown windows of a process, and those whose title is exactly `title`.
QStringList shownWindowsOf(qint64 pid);
QStringList shownWindowsTitled(const QString& title);
// A left click at a point of the screen, or of a window when one is given.
void clickAt(QPoint at, const QString& window = {});
// A key pressed in a window, after giving it the focus.
void pressKeyIn(const QString& window, const QString& key);

} // namespace quillon::test
