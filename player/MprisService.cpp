/*
 * Publishes the player on the D-Bus session bus and keeps listeners in step with it by polling.
 * publish first checks that a session bus already exists, then builds the service, exports its
 * object with the two adaptors, and only then claims the name. If claiming the name fails, it
 * takes the export back. Every poll, and each refresh after a request, reads the current controls
 * into a map and compares it key by key with m_told, the map last sent. Only the keys that differ
 * go out, in one PropertiesChanged signal. Before that comparison, tellJump checks the position
 * against the clock and sends Seeked when it jumped.
 */
#include "player/MprisService.h"

#include "player/MprisPlayerAdaptor.h"
#include "player/MprisRootAdaptor.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QTimer>

namespace quillon {
namespace {

// Without an address libdbus would start a bus of its own through X (dbus-launch), which would
// outlive the player: only a bus the session already has is used.
bool sessionBusKnown() {
    // Either the address is given outright, or the per-user bus socket at $XDG_RUNTIME_DIR/bus
    // exists; an empty runtime directory counts as no bus.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

const QString MprisService::kServiceName = QStringLiteral("org.mpris.MediaPlayer2.quillon");
const QString MprisService::kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString MprisService::kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

std::unique_ptr<MprisService> MprisService::publish(ControlsSource controls) {
    if (!sessionBusKnown())
        return nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    std::unique_ptr<MprisService> service(new MprisService(bus, std::move(controls)));
    // The object is exported before the name is claimed, so whoever sees the name appear can
    // already reach the object; ExportAdaptors exposes the two adaptors made in the constructor.
    if (!bus.registerObject(kObjectPath, service.get(), QDBusConnection::ExportAdaptors))
        return nullptr;
    // Fails when another process already owns the name; the service is then dropped and the caller
    // gets null.
    if (!bus.registerService(kServiceName)) {
        bus.unregisterObject(kObjectPath);
        return nullptr;
    }
    return service;
}

MprisService::MprisService(QDBusConnection bus, ControlsSource controls)
    : m_bus(std::move(bus)), m_controls(std::move(controls)), m_poll(new QTimer(this)) {
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    // The first snapshot counts as already told, so the first poll sends only what changed since;
    // m_place starts with an invalid track id, so this first tellJump can only record the place.
    m_told = followedProperties();
    tellJump(m_told);
    // A lambda, because refresh's default argument cannot be bound through a member pointer.
    connect(m_poll, &QTimer::timeout, this, [this] { refresh(); });
    m_poll->start(kPollIntervalMs);
}

MprisService::~MprisService() {
    m_bus.unregisterService(kServiceName);
    m_bus.unregisterObject(kObjectPath);
}

QVariantMap MprisService::followedProperties() const {
    std::optional<MediaControls> player = controls();
    if (!player) {
        // With no main window the service stays on the bus and answers as a stopped player that
        // can do nothing.
        return {{QStringLiteral("PlaybackStatus"),
                 MediaControls::statusText(MediaControls::Status::Stopped)},
                {QStringLiteral("Metadata"), QVariantMap()},
                {QStringLiteral("CanGoNext"), false},
                {QStringLiteral("CanGoPrevious"), false},
                {QStringLiteral("CanPlay"), false},
                {QStringLiteral("CanPause"), false},
                {QStringLiteral("CanSeek"), false},
                {QStringLiteral("LoopStatus"), MediaControls::loopStatusText(false)}};
    }
    // CanPause follows CanPlay.
    const bool canPlay = player->canPlay();
    return {{QStringLiteral("PlaybackStatus"), MediaControls::statusText(player->status())},
            {QStringLiteral("Metadata"), player->metadata()},
            {QStringLiteral("CanGoNext"), player->canGoNext()},
            {QStringLiteral("CanGoPrevious"), player->canGoPrevious()},
            {QStringLiteral("CanPlay"), canPlay},
            {QStringLiteral("CanPause"), canPlay},
            {QStringLiteral("CanSeek"), player->canSeek()},
            {QStringLiteral("LoopStatus"), player->loopStatus()}};
}

void MprisService::refresh(bool moved) {
    const QVariantMap now = followedProperties();
    // Any Seeked goes out before the PropertiesChanged of the same round.
    tellJump(now, moved);
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_told.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    m_told = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // Arguments: the interface, the changed values in full, and an empty list of invalidated
    // names.
    signal << kPlayerInterface << changed << QStringList();
    m_bus.send(signal);
}

void MprisService::tellJump(const QVariantMap& now, bool moved) {
    std::optional<MediaControls> player = controls();
    const Place place{
        now.value(QStringLiteral("Metadata")).toMap().value(QStringLiteral("mpris:trackid")),
        player ? player->position() : 0,
        now.value(QStringLiteral("PlaybackStatus")) ==
            MediaControls::statusText(MediaControls::Status::Playing)};
    // Counts on from the last look, converting elapsed milliseconds to microseconds: at 30 000 000
    // µs playing, a look 500 ms later expects 30 500 000. A place that was not playing expects no
    // movement.
    const qint64 expected =
        m_place.position + (m_place.playing ? m_placeTaken.elapsed() * 1000 : 0);
    // Only the same valid track, still playing, can jump. A new track is told through Metadata
    // instead. Example: Prev restarting a track at 0 when 45 s was expected is more than 2 s off,
    // so Seeked(0) is sent.
    const bool jumped = place.playing && place.trackId.isValid() &&
                        place.trackId == m_place.trackId &&
                        qAbs(place.position - expected) > kJumpMicroseconds;
    // A request's move is told even when it is small or lands on another track.
    if (moved || jumped)
        emit m_player->Seeked(place.position);
    m_place = place;
    // The next look's expected position counts from here.
    m_placeTaken.restart();
}

} // namespace quillon
