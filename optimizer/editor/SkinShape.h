#pragma once

#include <QImage>
#include <QRegion>

namespace quillon {

// The shape the player gives a skin's window: every pixel of the bitmap that is not the key
// colour, built by the same region code the player uses.
class SkinShape {
public:
    static QRegion cutByKeyColour(const QImage& bitmap);
};

} // namespace quillon
