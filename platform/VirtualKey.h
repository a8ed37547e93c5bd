#pragma once

class QKeyEvent;

namespace quillon::platform {

// The other platform's virtual-key code of a key (32 Space, 37 to 40 the arrows, 46 Delete, 48
// to 57 the digits, 65 to 90 the letters); 0 for keys the programs do not know.
int virtualKeyCode(const QKeyEvent& event);

} // namespace quillon::platform
