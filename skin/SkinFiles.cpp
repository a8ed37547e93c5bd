/*
 * Names the files of a skin folder and builds paths to installed skins. Button bitmap names are a
 * stem per button followed by 1 for released or 2 for pressed.
 */
#include "skin/SkinFiles.h"

#include <array>

namespace quillon::SkinFiles {

QString buttonBitmap(SkinButton button, bool pressed) {
    static const std::array<const char*, SkinButtonCount> stems{"play", "prev",  "for",  "pause",
                                                                "stop", "eject", "power"};
    // The stems are indexed by the SkinButton value, so they must keep the enum's order. For
    // example, Next pressed gives "for2.bmp".
    return QLatin1String(stems[static_cast<int>(button)]) + (pressed ? u'2' : u'1') +
           QStringLiteral(".bmp");
}

QStringList pristineFiles() {
    return {BackgroundName, "eject1.bmp", "eject2.bmp", "for1.bmp",   "for2.bmp",   "pause1.bmp",
            "pause2.bmp",   "play1.bmp",  "play2.bmp",  "power1.bmp", "power2.bmp", "prev1.bmp",
            "prev2.bmp",    "stop1.bmp",  "stop2.bmp",  PlaylistName, ScriptName};
}

QString skinsFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("/Skins");
}

QString defaultScriptPath(const QString& programFolder) {
    return skinsFolder(programFolder) + u'/' + DefaultSkin + u'/' + ScriptName;
}

} // namespace quillon::SkinFiles
