#pragma once

#include "platform/mci/MciCommand.h"
#include "platform/mci/MciInterpreter.h"

#include <QString>

#include <memory>
#include <vector>

namespace quillon::platform {

class MciDevice;

// The real interpreter: takes command texts apart and drives the devices open under their
// aliases: "cdaudio" (CdAudioDevice) and any file (MediaFileDevice). Aliases are unique and
// match in any letter case. An unknown command, alias or device type gives an error code and
// no reply.
class MciCommandInterpreter : public MciInterpreter {
public:
    MciCommandInterpreter();
    ~MciCommandInterpreter() override;
    MciResult send(const QString& command, int replyLength) override;

    // The device open under an alias, or null.
    MciDevice* device(const QString& alias) const;

private:
    struct Open {
        QString alias;
        std::unique_ptr<MciDevice> device;
    };
    MciResult open(const MciCommand& command);
    MciResult close(const QString& alias);
    std::vector<Open>::iterator find(const QString& alias);

    std::vector<Open> m_devices;
};

} // namespace quillon::platform
