#pragma once

#include <QString>

#include <cstring>

namespace quillon {

// The system's own words for an errno value, for messages that tell why a file was not written.
inline QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace quillon
