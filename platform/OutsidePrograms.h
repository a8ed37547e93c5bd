#pragma once

#include "platform/ProcessLauncher.h"

#include <QString>

namespace quillon::platform {

// Starts the outside programs the suite names by their command lines of the other platform.
// The system's recording-volume control ("sndvol32.exe /record") is the desktop's recording
// mixer here: PulseAudio Volume Control on its recording tab, where it is installed. Any other
// command line is started as it is.
class OutsidePrograms {
public:
    static const QString kRecordingControl;

    // The command line that stands in for `commandLine` here; empty when this desktop has
    // nothing for it.
    static QString map(const QString& commandLine);
    // False when nothing could be started.
    static bool start(const QString& commandLine, WindowStyle style = WindowStyle::NormalFocus);
};

} // namespace quillon::platform
