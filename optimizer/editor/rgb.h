#pragma once

#include <cstdint>

namespace quillon {

// Splits a colour value (red in the lowest byte) into its three bytes for the skin script.
class rgb {
public:
    void setColor(const int32_t& lColor) { m_color = lColor; }
    uint8_t Red() const;
    uint8_t Green() const;
    uint8_t Blue() const;

private:
    int32_t m_color = 0;
};

} // namespace quillon
