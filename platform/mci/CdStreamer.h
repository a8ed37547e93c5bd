#pragma once

#include <QString>

#include <gst/app/gstappsrc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace quillon::platform {

class CdSectorReader;

// Reads a range of sectors on its own thread and pushes them into an appsrc, as fast as the
// pipeline asks for them. A slow or stuck drive therefore never blocks the caller: cancel()
// returns at once, and what the old range still reads is thrown away.
class CdStreamer {
public:
    CdStreamer(const QString& device, GstAppSrc* source);
    ~CdStreamer();
    CdStreamer(const CdStreamer&) = delete;
    CdStreamer& operator=(const CdStreamer&) = delete;

    // Streams [from, to): timestamps start at 0 with `from`; end of stream after `to`, or where
    // the disc cannot be read.
    void start(int32_t from, int32_t to);
    void cancel();
    // The disc was changed: the next range opens the drive anew.
    void discChanged();

    static constexpr int ChunkSectors = 15;     // 0.2 s a push
    static constexpr int FirstChunkSectors = 2; // little to read before the first sound

private:
    void run();
    void pushChunk(std::unique_lock<std::mutex>& lock);
    static void needData(GstAppSrc*, guint, gpointer self);
    static void enoughData(GstAppSrc*, gpointer self);

    const QString m_device;
    GstAppSrc* m_source;
    std::unique_ptr<CdSectorReader> m_reader;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    uint64_t m_session = 0; // a new number for each start and cancel
    bool m_active = false;
    bool m_reopen = false;
    bool m_quit = false;
    int32_t m_from = 0;
    int32_t m_next = 0;
    int32_t m_to = 0;
    std::atomic<bool> m_wanted{false};
    std::thread m_thread;
};

} // namespace quillon::platform
