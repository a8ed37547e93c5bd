#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace quillon::platform {

// Where a streamer gets its sectors: the disc (CdSectorReader), or a stand-in in tests.
class CdSectorSource {
public:
    virtual ~CdSectorSource() = default;

    virtual bool isOpen() const = 0;
    // Reads `count` sectors from `lsn` into `out` (count * CdSectorBytes bytes of 16-bit
    // little-endian stereo). Returns how many bytes hold the disc's data; the rest of `out` is
    // zeroed. 0 when nothing could be read there.
    virtual int64_t read(int32_t lsn, int count, char* out) = 0;
    // Asks a read in progress, from another thread, to end after the sector in hand: on a
    // scratched disc each sector can take seconds of retries.
    virtual void interrupt() {}
};

using CdSectorSourceFactory = std::function<std::unique_ptr<CdSectorSource>(const QString& device)>;

} // namespace quillon::platform
