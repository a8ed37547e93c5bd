#pragma once

#include "platform/mci/MciCommand.h"
#include "platform/mci/MciInterpreter.h"

namespace quillon::platform {

// A device open under an alias. It answers every command but open and close; closing is
// destroying it.
class MciDevice {
public:
    virtual ~MciDevice() = default;
    virtual MciResult execute(const MciCommand& command) = 0;
};

inline MciResult mciReply(const QString& reply) { return {MciError::None, reply}; }
inline MciResult mciDone() { return {}; }
inline MciResult mciFailed(uint32_t code) { return {code, {}}; }

} // namespace quillon::platform
