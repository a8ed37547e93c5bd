/*
 * Walks back from the character just before the last 10, collecting characters until a slash or
 * the start: "Skins/Orbit/vskcd.txt" gives "Orbit".
 */
#include "optimizer/SkinName.h"

namespace quillon::optimizer {

namespace {
constexpr qsizetype kScriptEndingLength = 10; // "/vskcd.txt"
}

QString skinNameFromScriptPath(const QString& scriptPath) {
    QString name;
    for (qsizetype i = scriptPath.size() - kScriptEndingLength - 1; i >= 0; --i) {
        if (scriptPath[i] == u'/')
            break;
        name.prepend(scriptPath[i]);
    }
    return name;
}

} // namespace quillon::optimizer
