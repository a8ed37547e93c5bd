#pragma once

#include "player/settings/SettingsStore.h"

#include <cstdint>
#include <memory>

namespace quillon {

// The suite's way of addressing the store: application "Quillon", one section per setting, key
// "Value". Typed reads return the reader's default when the entry is missing and also when its
// text does not convert; `converted` tells the two apart for the readers that care.
class Settings {
public:
    explicit Settings(SettingsStore& store) : m_store(&store) {}

    // The process's shared store: the settings file of this user, unless a test replaced it.
    static Settings shared();
    static void replaceSharedStore(std::shared_ptr<SettingsStore> store);

    QString text(const QString& section, const QString& defaultValue) const;
    bool boolean(const QString& section, bool defaultValue, bool* converted = nullptr) const;
    int16_t int16(const QString& section, int16_t defaultValue, bool* converted = nullptr) const;
    int32_t int32(const QString& section, int32_t defaultValue, bool* converted = nullptr) const;
    float single(const QString& section, float defaultValue, bool* converted = nullptr) const;

    void save(const QString& section, const QString& text) const;
    void saveBoolean(const QString& section, bool value) const;
    void saveNumber(const QString& section, double value) const;

    SettingsStore& store() const { return *m_store; }

private:
    template <typename T, typename Convert>
    T typed(const QString& section, T defaultValue, bool* converted, Convert convert) const;

    SettingsStore* m_store;
};

} // namespace quillon
