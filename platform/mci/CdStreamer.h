#pragma once

#include "platform/mci/CdSectorSource.h"

#include <QString>

#include <gst/app/gstappsrc.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace quillon::platform {

// Reads a range of sectors on its own thread and pushes them into an appsrc, as fast as the
// pipeline asks for them. A slow or stuck drive therefore never blocks the caller: cancel()
// returns at once, what the old range still reads is thrown away, and the destructor waits for
// the thread only a short while (a scratched disc can keep one read busy for many seconds; the
// thread then ends on its own once the read returns).
class CdStreamer {
public:
    CdStreamer(const QString& device, GstAppSrc* source, CdSectorSourceFactory open);
    ~CdStreamer();
    CdStreamer(const CdStreamer&) = delete;
    CdStreamer& operator=(const CdStreamer&) = delete;

    // Streams [from, to): timestamps start at 0 with `from`; end of stream after `to`, or where
    // the disc's data ends.
    void start(int32_t from, int32_t to);
    void cancel();
    // Where the last range's stream ended: its end, or where the disc's data ended.
    int32_t endedAt();
    // The disc was changed: the next range opens the drive anew.
    void discChanged();
    // Lets go of the drive (the kernel refuses to open a door while another handle is open);
    // the next range opens it anew. Waits at most `patience` for a read in progress.
    void releaseDrive(std::chrono::milliseconds patience = std::chrono::seconds(1));

    static constexpr int ChunkSectors = 15;     // 0.2 s a push
    static constexpr int FirstChunkSectors = 2; // little to read before the first sound
    // How long the destructor waits for a busy read before leaving the thread to end by itself.
    static constexpr std::chrono::milliseconds QuitPatience{300};

private:
    struct State;
    static void run(const std::shared_ptr<State>& state);
    static void pushChunk(State& state, std::unique_lock<std::mutex>& lock);
    static void interruptRead(State& state);

    std::shared_ptr<State> m_state;
};

} // namespace quillon::platform
