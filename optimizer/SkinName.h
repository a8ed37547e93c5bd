#pragma once

#include <QString>

namespace quillon::optimizer {

// The name of the skin whose script path the player keeps: the last folder name before the
// final 10 characters ("/vskcd.txt"). The 10 characters are dropped whatever they are, so a
// path with another ending still gives a name; a path of 10 characters or fewer gives none.
QString skinNameFromScriptPath(const QString& scriptPath);

} // namespace quillon::optimizer
