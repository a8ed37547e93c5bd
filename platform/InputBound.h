#pragma once

#include <QtGlobal>

namespace quillon::platform {

// The most bytes the programs take in from one file or record that anyone could have made: far
// more than any skin bitmap, region or resource a screen can use, and small enough that a
// hostile file costs no more than this.
inline constexpr qint64 MaxInputSize = 64 * 1024 * 1024;

} // namespace quillon::platform
