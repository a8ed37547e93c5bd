#pragma once

#include "skins/generator/SkinDesign.h"

namespace quillon::skins {

// A round skin: a midnight disc in a chrome ring with amber lights; the player makes both
// windows elliptic.
class Orbit : public SkinDesign {
public:
    QString name() const override { return QStringLiteral("Orbit"); }
    QImage mainWindow(const SkinScript& script, bool pressed) const override;
    QImage playlist(const SkinScript& script) const override;
};

} // namespace quillon::skins
