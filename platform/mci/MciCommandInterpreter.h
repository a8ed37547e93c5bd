#pragma once

#include "platform/mci/MciInterpreter.h"

namespace quillon::platform {

// The real interpreter: parses command texts and drives the CD device (libcdio, GStreamer) and
// media files (GStreamer's playbin) open under their aliases.
class MciCommandInterpreter : public MciInterpreter {
public:
    MciCommandInterpreter();
    ~MciCommandInterpreter() override;
    MciResult send(const QString& command, int replyLength) override;
};

} // namespace quillon::platform
