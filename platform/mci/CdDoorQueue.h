#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace quillon::platform {

// Runs door moves one after another, in the order they were asked for, on a thread of its own:
// a tray takes a second or two, and "set cd door open" followed at once by "set cd door closed"
// must end closed.
class CdDoorQueue {
public:
    CdDoorQueue();
    // Lets the moves still queued run to their end on the queue's thread, without waiting.
    ~CdDoorQueue();
    CdDoorQueue(const CdDoorQueue&) = delete;
    CdDoorQueue& operator=(const CdDoorQueue&) = delete;

    // The process's queue: every device's door moves go through it, since two aliases can name
    // one drive.
    static CdDoorQueue& shared();

    // Queues a move; its result (the drive accepted it) comes when it has run.
    std::future<bool> submit(std::function<bool()> move);

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::packaged_task<bool()>> moves;
        bool quit = false;
    };
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};

} // namespace quillon::platform
