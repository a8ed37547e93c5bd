#include "player/QLNModule.h"

#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDrag.h"

namespace quillon::QLNModule {

void DragWindow(QWidget* window) {
    platform::startWindowDrag(window);
}

QString ShortPath(const QString& path) {
    // A path longer than the old 164-character buffer is returned whole rather than cut to a
    // buffer of NULs: every caller appends a file name to it and starts or opens the result.
    return platform::shortPathName(path);
}

void StartOptimizer() {
    platform::ProcessLauncher::startProgram(ShortPath(platform::ProgramFolder::path()) +
                                                QStringLiteral("/qlnopt"),
                                            {}, platform::WindowStyle::NormalFocus);
}

} // namespace quillon::QLNModule
