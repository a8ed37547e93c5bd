#pragma once

#include "player/MediaControls.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace quillon {

class MprisPlayerAdaptor;

// The player on the session bus as org.mpris.MediaPlayer2.quillon, for media keys and the
// desktop's media controls. The main window may be rebuilt under it, so it asks for the current
// player's controls at each call; between two main windows there are none, and it answers as a
// stopped player. Changes of the playing state are told to listeners by PropertiesChanged.
class MprisService : public QObject {
    Q_OBJECT
public:
    using ControlsSource = std::function<std::optional<MediaControls>()>;

    static const QString kServiceName;
    static const QString kObjectPath;
    static const QString kPlayerInterface;
    // How often the state is compared with what listeners were last told.
    static constexpr int kPollIntervalMs = 500;
    // More than this off the time counted on from the last look is a jump, not the reads'
    // whole seconds and a late poll.
    static constexpr qint64 kJumpMicroseconds = 2000000;

    // Null where there is no session bus or the name is taken: the player then runs without.
    static std::unique_ptr<MprisService> publish(ControlsSource controls);
    ~MprisService() override;

    std::optional<MediaControls> controls() const { return m_controls(); }
    // Tells listeners what changed since they were last told; after each request and each poll.
    // `moved`: a request moved the position, which is told by Seeked.
    void refresh(bool moved = false);

private:
    MprisService(QDBusConnection bus, ControlsSource controls);
    // The player's properties that listeners follow (Position is read, never told).
    QVariantMap followedProperties() const;

    // Where the track was at the last look, and whether it went on from there.
    struct Place {
        QVariant trackId;
        qint64 position = 0;
        bool playing = false;
    };
    // A jump within the track playing (Prev restarting it) is told by Seeked, so that listeners
    // that count the time on their own follow it.
    void tellJump(const QVariantMap& now, bool moved = false);

    QDBusConnection m_bus;
    ControlsSource m_controls;
    MprisPlayerAdaptor* m_player;
    QVariantMap m_told;
    Place m_place;
    QElapsedTimer m_placeTaken;
    QTimer* m_poll;
};

} // namespace quillon
