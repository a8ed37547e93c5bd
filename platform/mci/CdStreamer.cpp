#include "platform/mci/CdStreamer.h"

#include "platform/mci/CdDisc.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// GStreamer hands callbacks over to its streaming threads under locks of its own, which the
// ThreadSanitizer build cannot see; these tell it that the state was built before any call.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#define QUILLON_HANDED_OVER(address) __tsan_release(address)
#define QUILLON_TAKEN_OVER(address) __tsan_acquire(address)
#else
#define QUILLON_HANDED_OVER(address)
#define QUILLON_TAKEN_OVER(address)
#endif

namespace quillon::platform {

// Shared by the owner and the reading thread, so that a thread left behind by the destructor
// still has what it touches.
struct CdStreamer::State {
    State(const QString& device, GstAppSrc* source, CdSectorSourceFactory open)
        : device(device), source(GST_APP_SRC(gst_object_ref(source))), open(std::move(open)) {}
    ~State() { gst_object_unref(source); }

    void endStream() {
        gst_app_src_end_of_stream(source);
        active = false;
    }

    const QString device;
    GstAppSrc* const source;
    const CdSectorSourceFactory open;
    std::unique_ptr<CdSectorSource> reader;

    std::mutex mutex;
    std::condition_variable wake;
    uint64_t session = 0; // a new number for each start and cancel
    bool active = false;
    bool reopen = false;
    bool quit = false;
    bool reading = false; // the thread is inside the reader, without the mutex
    bool finished = false;
    int32_t from = 0;
    int32_t next = 0;
    int32_t to = 0;
    std::atomic<bool> wanted{false};
};

CdStreamer::CdStreamer(const QString& device, GstAppSrc* source, CdSectorSourceFactory open)
    : m_state(std::make_shared<State>(device, source, std::move(open))) {
    GstAppSrcCallbacks callbacks{};
    callbacks.need_data = [](GstAppSrc*, guint, gpointer data) {
        // Wakes the reader under the mutex: once the destructor has taken it, no streaming
        // thread touches the state any more.
        auto* state = static_cast<State*>(data);
        QUILLON_TAKEN_OVER(state);
        std::lock_guard lock(state->mutex);
        state->wanted = true;
        state->wake.notify_all();
    };
    // Called from within a push, on the reading thread, which holds the mutex.
    callbacks.enough_data = [](GstAppSrc*, gpointer data) {
        static_cast<State*>(data)->wanted = false;
    };
    QUILLON_HANDED_OVER(m_state.get());
    gst_app_src_set_callbacks(m_state->source, &callbacks, m_state.get(), nullptr);
    std::thread([state = m_state] { run(state); }).detach();
}

CdStreamer::~CdStreamer() {
    GstAppSrcCallbacks none{};
    gst_app_src_set_callbacks(m_state->source, &none, nullptr, nullptr);
    std::unique_lock lock(m_state->mutex);
    m_state->quit = true;
    ++m_state->session;
    interruptRead(*m_state);
    m_state->wake.notify_all();
    // Power and "close all" must not hang on a disc that keeps one read busy: after a short
    // wait the thread is left to end by itself, holding its own share of the state.
    m_state->wake.wait_for(lock, QuitPatience, [this] { return m_state->finished; });
}

void CdStreamer::start(int32_t from, int32_t to) {
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->session;
        m_state->active = true;
        m_state->from = m_state->next = from;
        m_state->to = to;
        m_state->wanted = true;
    }
    m_state->wake.notify_all();
}

void CdStreamer::cancel() {
    std::lock_guard lock(m_state->mutex);
    ++m_state->session;
    m_state->active = false;
    interruptRead(*m_state);
}

// The reader is only dropped while no read is in progress, so it lives while this runs.
void CdStreamer::interruptRead(State& state) {
    if (state.reading && state.reader)
        state.reader->interrupt();
}

void CdStreamer::discChanged() {
    std::lock_guard lock(m_state->mutex);
    m_state->reopen = true;
}

void CdStreamer::releaseDrive(std::chrono::milliseconds patience) {
    std::unique_lock lock(m_state->mutex);
    m_state->reopen = true;
    m_state->wake.wait_for(lock, patience, [this] { return !m_state->reading; });
    if (!m_state->reading)
        m_state->reader.reset();
}

int32_t CdStreamer::endedAt() {
    std::lock_guard lock(m_state->mutex);
    return m_state->next;
}

void CdStreamer::run(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    while (!state->quit) {
        state->wake.wait(lock, [&] { return state->quit || (state->active && state->wanted); });
        if (!state->quit)
            pushChunk(*state, lock);
    }
    state->reader.reset();
    state->finished = true;
    state->wake.notify_all();
}

void CdStreamer::pushChunk(State& state, std::unique_lock<std::mutex>& lock) {
    const uint64_t session = state.session;
    const int32_t from = state.next;
    const int count =
        std::min(from == state.from ? FirstChunkSectors : ChunkSectors, state.to - from);
    if (count <= 0) {
        state.endStream();
        return;
    }
    if (state.reopen || !state.reader) {
        state.reopen = false;
        state.reader.reset();
        state.reading = true;
        lock.unlock();
        std::unique_ptr<CdSectorSource> reader = state.open(state.device);
        lock.lock();
        state.reading = false;
        state.wake.notify_all();
        state.reader = std::move(reader);
        if (session != state.session)
            return;
    }

    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(count) * CdSectorBytes, nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    CdSectorSource* reader = state.reader.get();
    state.reading = true;
    lock.unlock();
    const int64_t read = reader->read(from, count, reinterpret_cast<char*>(map.data));
    lock.lock();
    state.reading = false;
    state.wake.notify_all();
    gst_buffer_unmap(buffer, &map);
    if (session != state.session) {
        gst_buffer_unref(buffer);
        return;
    }
    // Whole sample frames only: a cut image can end inside one.
    const int64_t kept = read / 4 * 4;
    if (kept == 0) {
        // An unreadable place (a damaged image, a disc taken out) ends the range there.
        gst_buffer_unref(buffer);
        state.endStream();
        return;
    }
    const int64_t wanted = int64_t(count) * CdSectorBytes;
    if (kept < wanted)
        gst_buffer_set_size(buffer, kept);
    const auto toTime = [](int64_t frames) {
        return gst_util_uint64_scale(uint64_t(frames), GST_SECOND, 44100);
    };
    const int64_t startFrame = int64_t(from - state.from) * (CdSectorBytes / 4);
    GST_BUFFER_PTS(buffer) = toTime(startFrame);
    GST_BUFFER_DURATION(buffer) = toTime(startFrame + kept / 4) - toTime(startFrame);
    GST_BUFFER_OFFSET(buffer) = uint64_t(startFrame);
    state.next = from + int32_t(kept / CdSectorBytes);
    gst_app_src_push_buffer(state.source, buffer);
    if (kept < wanted)
        state.endStream(); // the disc's data ends here
}

} // namespace quillon::platform
