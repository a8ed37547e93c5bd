#pragma once

#include "optimizer/editor/SkinEditorState.h"

#include <QString>

namespace quillon {

// The skin editor's reading of a skin script into its controls. It is not the player's reading:
// fields from 31 on are cut at the lengths below, so a longer field shifts every later one, and
// the colours and switches follow the editor's own rules.
class vskloadscript {
public:
    // The most characters the loader takes for field 1 to 56; 0 for no limit.
    static int fieldLimit(int field);
    // The name of the skin folder of a script path: the characters before "/vskcd.txt" back to
    // the previous "/".
    static QString skinName(const QString& scriptPath);
    // The controls after loading the script text into a window whose controls hold `design`.
    static SkinEditorState load(const QString& scriptText, SkinEditorState design = {});
};

} // namespace quillon
