#pragma once

#include "optimizer/editor/SkinEditorState.h"

#include <QString>

#include <optional>

namespace quillon {

// The skin editor's writing of its controls into a skin script, field for field in the order the
// loader reads them back.
class SkinScriptWriter {
public:
    // Puts "Default" into an empty Font Face box and "36" into an empty Font Size box, as the
    // save does before it writes.
    static void fillEmptyFontBoxes(SkinEditorState& state);
    // The 56 fields, each followed by ","; no line break.
    static QString scriptText(const SkinEditorState& state);
    // Writes the text and a CR LF line break to a file beside the script and renames it into
    // place, so a failed write leaves the old script whole. The error's description on failure.
    static std::optional<QString> SaveScript(const QString& savefilename, const QString& text);
};

} // namespace quillon
