#pragma once

#include "player/settings/SettingsFile.h"
#include "player/settings/SettingsStore.h"

namespace quillon {

// A store in memory, for tests that drive the programs' rules without touching any file.
class MemorySettingsStore final : public SettingsStore {
public:
    QString Read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void Save(const QString& application, const QString& section, const QString& key,
              const QString& text) override;

    // Every Save in order, as "section=text" of the "Value" key (or "section/key=text").
    const QStringList& saves() const { return m_saves; }
    bool contains(const QString& section) const;

private:
    SettingsFile::Entries m_entries;
    QStringList m_saves;
};

} // namespace quillon
