#pragma once

#include "optimizer/Registry.h"

#include <QString>
#include <QStringList>

namespace quillon::optimizer {

// Makes what the registry values mean true on this desktop, through the freedesktop
// conventions that the desktop's own tools read:
// - the audio-CD class: the player's desktop entry in $XDG_DATA_HOME/applications and
//   `x-content/audio-cdda` as its default in $XDG_CONFIG_HOME/mimeapps.list;
// - extensions given to the track-file class ("cdafile") or the media-file class
//   ("vskMediaFile"): the MIME types of the extension default to that entry (".cda" has a type
//   of our own, declared in $XDG_DATA_HOME/mime/packages);
// - the player's autostart value: an entry in $XDG_CONFIG_HOME/autostart, none when it is empty.
class DesktopProjection {
public:
    static const QString EntryName;
    static const QString CdaMimeType;
    static const QString AutostartKey;
    static const QString AutostartValue;

    explicit DesktopProjection(const Registry& registry) : m_registry(registry) {}

    // False when a file could not be written or does not read back as written.
    bool applyClasses() const;
    bool applyAutostart() const;

    // The name of the icon the install puts into the desktop's icon theme.
    static const QString ThemeIcon;

    // The suite's one desktop entry template, filled in.
    static QString desktopEntry(const QString& player, const QString& optimizer,
                                const QString& icon);
    // A desktop entry template with the program paths and the icon filled in, each quoted as
    // its key needs; the install fills its entries with this too.
    static QString fillEntry(QString entryTemplate, const QString& player, const QString& optimizer,
                             const QString& icon);
    static QString applicationsFolder();
    static QString autostartFolder();
    static QString mimeAppsFile();
    static QString cdaTypePackage();
    // The MIME types that the shared MIME database gives files with this extension.
    static QStringList mimeTypesForExtension(const QString& extension);

private:
    bool writeEntry(const QString& path, const QString& command, const QString& icon) const;
    bool declareCdaType() const;

    const Registry& m_registry;
};

} // namespace quillon::optimizer
