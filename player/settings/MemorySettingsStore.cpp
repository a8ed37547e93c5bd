/*
 * Keeps entries in a map keyed like the file store and logs each Save as text, so tests can
 * compare the sequence of saves.
 */
#include "player/settings/MemorySettingsStore.h"

namespace quillon {

QString MemorySettingsStore::Read(const QString& application, const QString& section,
                                  const QString& key, const QString& defaultValue) {
    return m_entries.value(SettingsFile::entryName(application, section, key), defaultValue);
}

void MemorySettingsStore::Save(const QString& application, const QString& section,
                               const QString& key, const QString& text) {
    m_entries.insert(SettingsFile::entryName(application, section, key), text);
    // The application is left out of the log: section Volume with key Value and text 50 logs
    // Volume=50, while key Mode logs Volume/Mode=50.
    const QString name = key == QLatin1String("Value") ? section : section + u'/' + key;
    m_saves.append(name + u'=' + text);
}

bool MemorySettingsStore::contains(const QString& section) const {
    return m_entries.contains(
        SettingsFile::entryName(QStringLiteral("Quillon"), section, QStringLiteral("Value")));
}

} // namespace quillon
