#pragma once

#include "optimizer/archive/SkinArchiveReader.h"

#include <QString>
#include <QStringList>

namespace quillon::optimizer {

// Installs a skin from an archive into a Skins folder. The archive is read whole and checked
// (see SkinArchiveReader), unpacked into a folder beside Skins/, checked as the player will
// read it, and only then renamed into Skins/: a refused or interrupted install leaves Skins/
// as it was.
class SkinArchiveInstaller {
public:
    // What to do when a skin of the same name is installed already.
    enum class WhenTaken { Refuse, Replace, KeepBoth };

    struct Result {
        enum class Outcome { Installed, Refused, NameTaken };
        Outcome outcome = Outcome::Refused;
        // The installed skin's folder name; for NameTaken, the name that is taken.
        QString name;
        // What was done, or why not, for the user.
        QString message;
        // What the player will live with in the installed skin.
        QStringList warnings;

        bool installed() const { return outcome == Outcome::Installed; }
    };

    explicit SkinArchiveInstaller(QString skinsFolder, SkinArchiveLimits limits = {});

    Result install(const QString& archivePath, WhenTaken whenTaken = WhenTaken::Refuse) const;

    // The file names the install takes, for file dialogs: "*.zip *.tar.gz *.tar.xz".
    static QStringList archivePatterns();
    // True when the file name ends as a skin archive's does.
    static bool looksLikeArchive(const QString& path);
    // The archive's file name without its archive ending: "Orbit" for "Orbit.tar.gz".
    static QString nameFromArchive(const QString& archivePath);

private:
    struct Skin {
        QString name;
        SkinArchiveReader::Files files; // paths inside the skin's folder
    };
    using Layout = std::variant<Skin, QString>;

    static Layout skinOf(SkinArchiveReader::Files files, const QString& archivePath);
    QString freeName(const QString& name) const;
    Result refused(const QString& archivePath, const QString& reason) const;
    Result unpackCheckAndPlace(const QString& archivePath, const Skin& skin, const QString& target,
                               bool replace) const;

    QString m_skins;
    SkinArchiveLimits m_limits;
};

} // namespace quillon::optimizer
