#include "platform/mci/CdStreamer.h"

#include "platform/mci/CdDisc.h"

#include <algorithm>

namespace quillon::platform {

CdStreamer::CdStreamer(const QString& device, GstAppSrc* source)
    : m_device(device), m_source(GST_APP_SRC(gst_object_ref(source))) {
    GstAppSrcCallbacks callbacks{};
    callbacks.need_data = &CdStreamer::needData;
    callbacks.enough_data = &CdStreamer::enoughData;
    gst_app_src_set_callbacks(m_source, &callbacks, this, nullptr);
    m_thread = std::thread([this] { run(); });
}

CdStreamer::~CdStreamer() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
    GstAppSrcCallbacks none{};
    gst_app_src_set_callbacks(m_source, &none, nullptr, nullptr);
    gst_object_unref(m_source);
}

void CdStreamer::start(int32_t from, int32_t to) {
    {
        std::lock_guard lock(m_mutex);
        ++m_session;
        m_active = true;
        m_from = m_next = from;
        m_to = to;
        m_wanted = true;
    }
    m_wake.notify_all();
}

void CdStreamer::cancel() {
    std::lock_guard lock(m_mutex);
    ++m_session;
    m_active = false;
}

void CdStreamer::discChanged() {
    std::lock_guard lock(m_mutex);
    m_reopen = true;
}

void CdStreamer::needData(GstAppSrc*, guint, gpointer self) {
    auto* streamer = static_cast<CdStreamer*>(self);
    {
        std::lock_guard lock(streamer->m_mutex);
        streamer->m_wanted = true;
    }
    streamer->m_wake.notify_all();
}

// Called from within a push, on the reading thread, which holds the mutex.
void CdStreamer::enoughData(GstAppSrc*, gpointer self) {
    static_cast<CdStreamer*>(self)->m_wanted = false;
}

void CdStreamer::run() {
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        m_wake.wait(lock, [this] { return m_quit || (m_active && m_wanted); });
        if (!m_quit)
            pushChunk(lock);
    }
}

void CdStreamer::pushChunk(std::unique_lock<std::mutex>& lock) {
    const uint64_t session = m_session;
    const int32_t from = m_next;
    const int count = std::min(from == m_from ? FirstChunkSectors : ChunkSectors, m_to - from);
    if (count <= 0) {
        gst_app_src_end_of_stream(m_source);
        m_active = false;
        return;
    }
    if (m_reopen || !m_reader) {
        m_reopen = false;
        lock.unlock();
        auto reader = std::make_unique<CdSectorReader>(m_device);
        lock.lock();
        m_reader = std::move(reader);
        if (session != m_session)
            return;
    }

    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(count) * CdSectorBytes, nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    CdSectorReader* reader = m_reader.get();
    lock.unlock();
    const bool read = reader->read(from, count, reinterpret_cast<char*>(map.data));
    lock.lock();
    gst_buffer_unmap(buffer, &map);
    if (session != m_session) {
        gst_buffer_unref(buffer);
        return;
    }
    if (!read) {
        // An unreadable place (a damaged image, a disc taken out) ends the range there.
        gst_buffer_unref(buffer);
        gst_app_src_end_of_stream(m_source);
        m_active = false;
        return;
    }
    const auto toTime = [this](int32_t lsn) {
        return gst_util_uint64_scale(uint64_t(lsn - m_from), GST_SECOND, CdSectorsPerSecond);
    };
    GST_BUFFER_PTS(buffer) = toTime(from);
    GST_BUFFER_DURATION(buffer) = toTime(from + count) - toTime(from);
    GST_BUFFER_OFFSET(buffer) = uint64_t(from - m_from) * (CdSectorBytes / 4);
    m_next = from + count;
    gst_app_src_push_buffer(m_source, buffer);
}

} // namespace quillon::platform
