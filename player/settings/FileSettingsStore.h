#pragma once

#include "player/settings/SettingsFile.h"
#include "player/settings/SettingsStore.h"

#include <sys/types.h>

namespace quillon {

// The settings file shared live by the three programs.
//
// A Save takes an exclusive lock on a lock file beside the settings, reads the file afresh,
// changes the one entry and replaces the file by renaming a complete new one over it, so readers
// never see a torn file and concurrent writers never lose each other's keys. A Read looks at the
// file's inode and re-reads only when it changed; the store keeps the file it parsed open so that
// its inode number cannot be handed to a newer file while it is remembered.
//
// A Save never replaces a file it could not read whole (one past MaxFileSize, or unreadable) nor
// one its owner made read-only: it keeps the file as it is and tells the save-failed handler.
class FileSettingsStore final : public SettingsStore {
public:
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Uses <folder>/settings.ini and <folder>/settings.lock; the folder is made on the first Save.
    explicit FileSettingsStore(QString folder);
    ~FileSettingsStore() override;
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    // $XDG_CONFIG_HOME/Quillon, or ~/.config/Quillon when the variable is unset.
    static QString defaultFolder();
    QString filePath() const { return m_filePath; }

    QString Read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void Save(const QString& application, const QString& section, const QString& key,
              const QString& text) override;

private:
    void refresh();
    // The entries of the file; `problem` (when given) says why they are not all of it, `bytes`
    // (when given) receives the file's text as read.
    SettingsFile::Entries openAndParse(int& fd, QString* problem = nullptr,
                                       QByteArray* bytes = nullptr) const;
    QString writeLocked(const SettingsFile::Entries& entries);
    void remember(int fd, SettingsFile::Entries entries);

    QString m_folder;
    QString m_filePath;
    QString m_lockPath;
    SettingsFile::Entries m_entries;
    int m_parsedFd = -1;
    ino_t m_parsedInode = 0;
    dev_t m_parsedDevice = 0;
};

} // namespace quillon
