#pragma once

#include "platform/mci/CdDisc.h"

#include <optional>

namespace quillon::platform {

// What the CD device needs before it can play, got ready on a thread of its own while the
// program starts: the table of contents of the disc in the configured drive and, when there is
// a disc to play, GStreamer (whose plugin registry is the larger part of its set-up). A program
// with no disc pays for no GStreamer until it plays a media file.
class CdStartPreparation {
public:
    struct Disc {
        CdDiscStatus status = CdDiscStatus::NoDrive;
        CdToc toc;
    };

    // Once, at the program's start; the process waits for the preparation before it ends.
    static void begin();
    // The prepared disc of `device`, waiting for the preparation to finish; given once, and only
    // for the device begin() read. Empty otherwise: the caller reads the disc itself.
    static std::optional<Disc> take(const QString& device);
};

} // namespace quillon::platform
