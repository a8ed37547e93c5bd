#pragma once

#include "skins/generator/SkinDesign.h"

namespace quillon::skins {

// A light skin: a porcelain pebble with soft round buttons and a coral play button that
// bulges out of its outline.
class Pebble : public SkinDesign {
public:
    QString name() const override { return QStringLiteral("Pebble"); }
    QImage mainWindow(const SkinScript& script, bool pressed) const override;
    QImage playlist(const SkinScript& script) const override;
};

} // namespace quillon::skins
