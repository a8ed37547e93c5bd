/*
 * Puts MediaControls on the bus. Each property getter asks the service for the current controls;
 * when there are none, it answers as a stopped player with no metadata, position 0, loop "None"
 * and its computed Can properties false. Transport slots go through request and seeks through
 * move. Both refresh the service after the action, and move also passes whether the position
 * moved. OpenUri does nothing.
 */
#include "player/MprisPlayerAdaptor.h"

#include "player/MprisService.h"

namespace quillon {

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), m_service(service) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    std::optional<MediaControls> player = m_service->controls();
    return MediaControls::statusText(player ? player->status() : MediaControls::Status::Stopped);
}

QString MprisPlayerAdaptor::loopStatus() const {
    std::optional<MediaControls> player = m_service->controls();
    return player ? player->loopStatus() : MediaControls::loopStatusText(false);
}

void MprisPlayerAdaptor::setLoopStatus(const QString& status) {
    // A status that setLoopStatus refuses is dropped without an error; the refresh still runs.
    request([&status](MediaControls& player) { player.setLoopStatus(status); });
}

bool MprisPlayerAdaptor::canSeek() const {
    std::optional<MediaControls> player = m_service->controls();
    return player && player->canSeek();
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    std::optional<MediaControls> player = m_service->controls();
    return player ? player->metadata() : QVariantMap();
}

qlonglong MprisPlayerAdaptor::position() const {
    std::optional<MediaControls> player = m_service->controls();
    return player ? player->position() : 0;
}

bool MprisPlayerAdaptor::canGoNext() const {
    std::optional<MediaControls> player = m_service->controls();
    return player && player->canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    std::optional<MediaControls> player = m_service->controls();
    return player && player->canGoPrevious();
}

bool MprisPlayerAdaptor::canPlay() const {
    std::optional<MediaControls> player = m_service->controls();
    return player && player->canPlay();
}

void MprisPlayerAdaptor::request(const std::function<void(MediaControls&)>& action) {
    // Each call fetches the controls anew and keeps none between calls.
    if (std::optional<MediaControls> player = m_service->controls())
        action(*player);
    // The refresh runs even when there was no player to act on.
    m_service->refresh();
}

void MprisPlayerAdaptor::move(const std::function<bool(MediaControls&)>& action) {
    std::optional<MediaControls> player = m_service->controls();
    // Without a player the action is not run, and the refresh is told nothing moved.
    const bool moved = player && action(*player);
    m_service->refresh(moved);
}

void MprisPlayerAdaptor::Next() {
    request(&MediaControls::next);
}

void MprisPlayerAdaptor::Previous() {
    request(&MediaControls::previous);
}

void MprisPlayerAdaptor::Pause() {
    request(&MediaControls::pause);
}

void MprisPlayerAdaptor::PlayPause() {
    request(&MediaControls::playPause);
}

void MprisPlayerAdaptor::Stop() {
    request(&MediaControls::stop);
}

void MprisPlayerAdaptor::Play() {
    request(&MediaControls::play);
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    move([offset](MediaControls& player) { return player.seek(offset); });
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // The track id is captured by reference; this is sound because move runs the lambda before
    // SetPosition returns.
    move([&trackId, position](MediaControls& player) {
        return player.setPosition(trackId.path(), position);
    });
}

// No address is ever opened, matching the empty scheme list on the root interface.
void MprisPlayerAdaptor::OpenUri(const QString&) {}

} // namespace quillon
