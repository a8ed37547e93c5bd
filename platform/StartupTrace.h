#pragma once

namespace quillon::platform {

// Timestamps through a program's start-up, for finding where the time before the first frame
// goes. With QUILLON_TRACE_STARTUP=1 each mark prints "quillon-trace <ms> <thread> <step>" to
// stderr, the milliseconds counted from the program's own first instruction (its static
// initialisation, after the dynamic loader); otherwise a mark costs one test of a flag.
class StartupTrace {
public:
    static bool enabled();
    static void mark(const char* step);
};

} // namespace quillon::platform
