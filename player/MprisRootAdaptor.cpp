/*
 * Forwards the root interface's Raise and Quit to the current media controls; when the service has
 * none, the call does nothing.
 */
#include "player/MprisRootAdaptor.h"

#include "player/MprisService.h"

namespace quillon {

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), m_service(service) {}

void MprisRootAdaptor::Raise() {
    if (std::optional<MediaControls> player = m_service->controls())
        player->raise();
}

void MprisRootAdaptor::Quit() {
    if (std::optional<MediaControls> player = m_service->controls())
        player->quit();
}

} // namespace quillon
