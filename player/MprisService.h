#pragma once

#include "player/MediaControls.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace quillon {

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

    // Null where there is no session bus or the name is taken: the player then runs without.
    static std::unique_ptr<MprisService> publish(ControlsSource controls);
    ~MprisService() override;

    std::optional<MediaControls> controls() const { return m_controls(); }
    // Tells listeners what changed since they were last told; after each request and each poll.
    void refresh();

private:
    MprisService(QDBusConnection bus, ControlsSource controls);
    // The player's properties that listeners follow (Position is read, never told).
    QVariantMap followedProperties() const;

    QDBusConnection m_bus;
    ControlsSource m_controls;
    QVariantMap m_told;
    QTimer* m_poll;
};

} // namespace quillon
