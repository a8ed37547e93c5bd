/*
 * Runs submitted door moves one at a time on a detached worker thread that shares the State with
 * the queue through a shared_ptr, so the state outlives the queue while the thread finishes.
 * submit wraps each move in a packaged_task whose future carries its result, and the destructor
 * only sets quit and wakes the worker.
 */
#include "platform/mci/CdDoorQueue.h"

#include <thread>

namespace quillon::platform {

CdDoorQueue::CdDoorQueue() : m_state(std::make_shared<State>()) {
    std::thread([state = m_state] { run(state); }).detach();
}

CdDoorQueue::~CdDoorQueue() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
    }
    m_state->wake.notify_all();
}

CdDoorQueue& CdDoorQueue::shared() {
    // Never destroyed: a tray still moving when the program ends finishes on its own.
    static auto* queue = new CdDoorQueue;
    return *queue;
}

std::future<bool> CdDoorQueue::submit(std::function<bool()> move) {
    std::packaged_task<bool()> task(std::move(move));
    std::future<bool> result = task.get_future();
    {
        std::lock_guard lock(m_state->mutex);
        m_state->moves.push_back(std::move(task));
    }
    m_state->wake.notify_all();
    return result;
}

void CdDoorQueue::run(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->quit || !state->moves.empty(); });
        // Moves can be empty here only once quit is set, so every move queued before destruction
        // still runs before the thread returns.
        if (state->moves.empty())
            return;
        std::packaged_task<bool()> move = std::move(state->moves.front());
        state->moves.pop_front();
        lock.unlock();
        move();
        lock.lock();
    }
}

} // namespace quillon::platform
