#pragma once

#include "skin/SkinScript.h"

#include <QImage>

namespace quillon::skins {

// The look of one shipped skin. It draws to the places its script gives, so that moving an
// element in the script moves it in the bitmaps too.
class SkinDesign {
public:
    virtual ~SkinDesign() = default;
    virtual QString name() const = 0;
    // The main window with every button drawn released or pressed; the button bitmaps are cut
    // from it, so that they sit seamlessly on the background.
    virtual QImage mainWindow(const SkinScript& script, bool pressed) const = 0;
    virtual QImage playlist(const SkinScript& script) const = 0;
};

} // namespace quillon::skins
