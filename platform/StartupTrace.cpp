#include "platform/StartupTrace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace quillon::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Taken before any other static object of the program is made, so that the marks also count
// the libraries' own initialisation.
struct Origin {
    Clock::time_point at = Clock::now();
    bool enabled = [] {
        const char* value = std::getenv("QUILLON_TRACE_STARTUP");
        return value && std::strcmp(value, "1") == 0;
    }();
};
__attribute__((init_priority(101))) const Origin origin;

} // namespace

bool StartupTrace::enabled() {
    return origin.enabled;
}

void StartupTrace::mark(const char* step) {
    if (!origin.enabled)
        return;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - origin.at).count();
    // One write a line, so that marks from several threads do not interleave.
    char line[256];
    const int length = std::snprintf(line, sizeof line, "quillon-trace %8.2f %ld %s\n", ms,
                                     long(::syscall(SYS_gettid)), step);
    if (length <= 0)
        return;
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, line, std::min<size_t>(size_t(length), sizeof line - 1));
}

} // namespace quillon::platform
