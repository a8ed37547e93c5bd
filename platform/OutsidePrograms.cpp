#include "platform/OutsidePrograms.h"

#include <QStandardPaths>

namespace quillon::platform {

const QString OutsidePrograms::kRecordingControl = QStringLiteral("sndvol32.exe /record");

namespace {

const QString kRecordingMixer = QStringLiteral("pavucontrol");
// pavucontrol's tab of input devices.
const QString kRecordingTab = QStringLiteral(" --tab=4");

} // namespace

QString OutsidePrograms::map(const QString& commandLine) {
    if (commandLine.trimmed().compare(kRecordingControl, Qt::CaseInsensitive) != 0)
        return commandLine;
    const QString mixer = QStandardPaths::findExecutable(kRecordingMixer);
    return mixer.isEmpty() ? QString() : mixer + kRecordingTab;
}

bool OutsidePrograms::start(const QString& commandLine, WindowStyle style) {
    if (commandLine.trimmed().compare(kRecordingControl, Qt::CaseInsensitive) == 0) {
        // The mixer's own path may hold blanks: it is started whole, not split again.
        const QString mixer = QStandardPaths::findExecutable(kRecordingMixer);
        return !mixer.isEmpty() &&
               ProcessLauncher::startProgram(mixer, {kRecordingTab.trimmed()}, style);
    }
    return ProcessLauncher::start(commandLine, style);
}

} // namespace quillon::platform
