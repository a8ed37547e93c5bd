#pragma once

#include "optimizer/Registry.h"

#include <QString>

namespace quillon::optimizer {

// Makes the player the handler of audio CDs, CD track files and media files, and keeps its
// autostart value: the registry writes and their projection onto the desktop.
class PlayerRegistration {
public:
    static const QString DoneMessage;
    static const QString DoneTitle;
    static const QString FailedMessage;
    static const QString FailedTitle;

    // `programFolder` holds the player and the icon files.
    PlayerRegistration(Registry& registry, QString programFolder);

    // Shows the confirmation only when every value was written and reads back, the error
    // message otherwise; values already written stay. True on success.
    bool makeDefaultCdPlayer();
    // Reports nothing; true on success.
    bool registerMediaFile(const QString& extension);
    // The player's path, or the empty text so that it is not started at login. The key is made
    // when it is missing.
    bool setAutostart(bool enabled);

    QString playerPath() const;

private:
    struct Value {
        QString key;
        QString data;
    };
    bool writeAll(const QStringList& keys, const QList<Value>& values);

    Registry& m_registry;
    QString m_folder;
};

} // namespace quillon::optimizer
