#pragma once

#include <QString>

namespace quillon {

// The per-user store that the three programs share. Every value is text; a missing entry reads as
// the default the reader names. A Save is seen by the next Read of any process at once.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString Read(const QString& application, const QString& section, const QString& key,
                         const QString& defaultValue) = 0;
    virtual void Save(const QString& application, const QString& section, const QString& key,
                      const QString& text) = 0;
};

} // namespace quillon
