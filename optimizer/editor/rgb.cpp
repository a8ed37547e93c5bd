#include "optimizer/editor/rgb.h"

namespace quillon {

// Division truncates toward zero, so a negative value splits the way the old integer maths did.
uint8_t rgb::Red() const {
    return static_cast<uint8_t>(m_color & 255);
}

uint8_t rgb::Green() const {
    return static_cast<uint8_t>((m_color / 256) & 255);
}

uint8_t rgb::Blue() const {
    return static_cast<uint8_t>((m_color / 65536) & 255);
}

} // namespace quillon
