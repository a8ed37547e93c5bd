/*
 * Parses each command text, handles open and close itself, and passes every other command to the
 * device under its alias; it then fits the reply to the caller's buffer. Open devices sit in a
 * vector of alias and owning pointer, searched linearly without regard to letter case. Erasing an
 * entry destroys its device, and that is all closing does.
 */
#include "platform/mci/MciCommandInterpreter.h"

#include "platform/mci/CdAudioDevice.h"
#include "platform/mci/MediaFileDevice.h"

#include <algorithm>

namespace quillon::platform {

MciCommandInterpreter::MciCommandInterpreter() = default;

// Closing "all" destroys every device before the interpreter goes.
MciCommandInterpreter::~MciCommandInterpreter() { close(QStringLiteral("all")); }

std::vector<MciCommandInterpreter::Open>::iterator MciCommandInterpreter::find(const QString& alias) {
    return std::find_if(m_devices.begin(), m_devices.end(), [&](const Open& open) {
        return open.alias.compare(alias, Qt::CaseInsensitive) == 0;
    });
}

MciDevice* MciCommandInterpreter::device(const QString& alias) const {
    const auto found = const_cast<MciCommandInterpreter*>(this)->find(alias);
    return found == m_devices.end() ? nullptr : found->device.get();
}

MciResult MciCommandInterpreter::send(const QString& text, int replyLength) {
    MciCommand command;
    uint32_t error = MciError::None;
    MciResult result;
    // close takes nothing after its alias, so "close cd wait" gives UnrecognizedKeyword; "all" is
    // refused only after no device matched it as an alias.
    if (!MciCommand::parse(text, command, error))
        result = mciFailed(error);
    else if (!command.isKnownVerb())
        result = mciFailed(MciError::UnrecognizedCommand);
    else if (command.verb == u"open")
        result = open(command);
    else if (command.verb == u"close")
        result = command.words.isEmpty() ? close(command.device)
                                         : mciFailed(MciError::UnrecognizedKeyword);
    else if (MciDevice* target = device(command.device))
        result = target->execute(command);
    else if (command.device.compare(u"all", Qt::CaseInsensitive) == 0)
        result = mciFailed(MciError::CannotUseAll);
    else
        result = mciFailed(MciError::InvalidDeviceId);

    // A failure, or a buffer size of 0 or less, leaves no reply; otherwise one place stays free
    // for the NUL, e.g. a size of 6 allows 5 characters.
    if (result.code != MciError::None || replyLength <= 0)
        result.reply.clear();
    else
        result.reply.truncate(replyLength - 1);
    return result;
}

MciResult MciCommandInterpreter::open(const MciCommand& command) {
    if (command.alias.compare(u"all", Qt::CaseInsensitive) == 0)
        return mciFailed(MciError::CannotUseAll);
    if (find(command.alias) != m_devices.end())
        return mciFailed(MciError::DuplicateAlias);
    std::unique_ptr<MciDevice> device;
    // The element "cdaudio" in any case, or that type, opens the CD; any other element is a file
    // path, taken only with no type or one of the two media types.
    const bool cd = command.element.compare(u"cdaudio", Qt::CaseInsensitive) == 0 ||
                    command.type == u"cdaudio";
    if (cd) {
        device = std::make_unique<CdAudioDevice>(configuredCdDevice());
    } else if (command.type.isEmpty() || command.type == u"mpegvideo" ||
               command.type == u"waveaudio") {
        uint32_t error = MciError::None;
        device = MediaFileDevice::open(command.element, error);
        if (!device)
            return mciFailed(error);
    } else {
        return mciFailed(MciError::InvalidDeviceName);
    }
    m_devices.push_back({command.alias, std::move(device)});
    return mciDone();
}

MciResult MciCommandInterpreter::close(const QString& alias) {
    if (alias.compare(u"all", Qt::CaseInsensitive) == 0) {
        // Popping from the back destroys the devices in reverse order of opening.
        while (!m_devices.empty())
            m_devices.pop_back();
        return mciDone();
    }
    const auto found = find(alias);
    if (found == m_devices.end())
        return mciFailed(MciError::InvalidDeviceId);
    m_devices.erase(found);
    return mciDone();
}

} // namespace quillon::platform
