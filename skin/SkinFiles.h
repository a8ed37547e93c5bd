#pragma once

#include "skin/SkinScript.h"

#include <QStringList>

namespace quillon::SkinFiles {

inline const QString ScriptName = QStringLiteral("vskcd.txt");
inline const QString BackgroundName = QStringLiteral("skin.bmp");
inline const QString PlaylistName = QStringLiteral("playlist.bmp");
inline const QString DefaultSkin = QStringLiteral("Veskor45");

// "play1.bmp" for a released button, "play2.bmp" for a pressed one; the Next button's are "for".
QString buttonBitmap(SkinButton button, bool pressed);
// The default skin's files that the program folder keeps a pristine copy of, in copying order.
QStringList pristineFiles();
// The folder of the installed skins: <folder>/Skins.
QString skinsFolder(const QString& programFolder);
// The program folder's default skin script: <folder>/Skins/Veskor45/vskcd.txt.
QString defaultScriptPath(const QString& programFolder);

} // namespace quillon::SkinFiles
