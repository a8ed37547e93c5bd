#pragma once

#include <QColor>

#include <cstdint>

namespace quillon {

// Pixels of this colour are cut out of shaped windows: red 255, green 0, blue 128.
// As a colour value it is 0x8000FF, red in the low byte, the form the region builder takes.
inline constexpr uint32_t SkinKeyColourValue = 0x8000FF;

inline QColor skinKeyColour() {
    return QColor(SkinKeyColourValue & 0xff, (SkinKeyColourValue >> 8) & 0xff,
                  (SkinKeyColourValue >> 16) & 0xff);
}

} // namespace quillon
