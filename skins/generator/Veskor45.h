#pragma once

#include "skins/generator/SkinDesign.h"

namespace quillon::skins {

// The default skin: a compact graphite deck with a cyan display, cut to its outline.
class Veskor45 : public SkinDesign {
public:
    QString name() const override { return QStringLiteral("Veskor45"); }
    QImage mainWindow(const SkinScript& script, bool pressed) const override;
    QImage playlist(const SkinScript& script) const override;
};

} // namespace quillon::skins
