/*
 * Keeps one process-wide interpreter in a function-local slot guarded by a mutex: shared creates
 * the real one on the first request, and replaceShared swaps the slot.
 */
#include "platform/mci/MciInterpreter.h"

#include "platform/mci/MciCommandInterpreter.h"

#include <mutex>

namespace quillon::platform {
namespace {
std::mutex sharedMutex;
std::shared_ptr<MciInterpreter>& sharedSlot() {
    static std::shared_ptr<MciInterpreter> slot;
    return slot;
}
} // namespace

std::shared_ptr<MciInterpreter> MciInterpreter::shared() {
    std::lock_guard lock(sharedMutex);
    std::shared_ptr<MciInterpreter>& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<MciCommandInterpreter>();
    return slot;
}

void MciInterpreter::replaceShared(std::shared_ptr<MciInterpreter> interpreter) {
    std::lock_guard lock(sharedMutex);
    // Holders of the old pointer keep that interpreter alive until they let go of it.
    sharedSlot() = std::move(interpreter);
}

} // namespace quillon::platform
