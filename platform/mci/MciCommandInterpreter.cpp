#include "platform/mci/MciCommandInterpreter.h"

namespace quillon::platform {

MciCommandInterpreter::MciCommandInterpreter() = default;
MciCommandInterpreter::~MciCommandInterpreter() = default;

MciResult MciCommandInterpreter::send(const QString& command, int) {
    return {command.trimmed().isEmpty() ? MciError::MissingCommandString
                                        : MciError::UnrecognizedCommand,
            {}};
}

} // namespace quillon::platform
