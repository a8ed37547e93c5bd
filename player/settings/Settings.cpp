/*
 * Maps each named setting to the store entry with application Quillon, key Value and the setting's
 * name as section, and turns stored text into typed values through ValueConversion.
 */
#include "player/settings/Settings.h"

#include "player/settings/FileSettingsStore.h"
#include "player/settings/ValueConversion.h"

namespace quillon {
namespace {

const QString kApplication = QStringLiteral("Quillon");
const QString kKey = QStringLiteral("Value");

std::shared_ptr<SettingsStore>& sharedStore() {
    // Function-local static, so the store is built on first use; shared() fills it with the user's
    // file store when it is empty.
    static std::shared_ptr<SettingsStore> store;
    return store;
}

} // namespace

Settings Settings::shared() {
    std::shared_ptr<SettingsStore>& store = sharedStore();
    if (!store)
        store = std::make_shared<FileSettingsStore>(FileSettingsStore::defaultFolder());
    // The returned Settings keeps only a raw pointer, which stays valid while this shared pointer
    // or another owner keeps the store alive; a replaceSharedStore can end that life.
    return Settings(*store);
}

void Settings::replaceSharedStore(std::shared_ptr<SettingsStore> store) {
    sharedStore() = std::move(store);
}

QString Settings::text(const QString& section, const QString& defaultValue) const {
    return m_store->Read(kApplication, section, kKey, defaultValue);
}

template <typename T, typename Convert>
T Settings::typed(const QString& section, T defaultValue, bool* converted, Convert convert) const {
    // Set first, so a missing entry, which returns the default, still reports converted as true.
    if (converted)
        *converted = true;
    // A unique default tells a missing entry from one that holds text.
    static const QString kMissing = QStringLiteral("\x01missing\x01");
    const QString value = text(section, kMissing);
    if (value == kMissing)
        return defaultValue;
    // Text that fails conversion, e.g. abc, or 40000 for int16, gives the default with converted
    // false.
    const auto result = convert(value);
    if (!result) {
        if (converted)
            *converted = false;
        return defaultValue;
    }
    return *result;
}

bool Settings::boolean(const QString& section, bool defaultValue, bool* converted) const {
    return typed(section, defaultValue, converted, ValueConversion::toBoolean);
}

int16_t Settings::int16(const QString& section, int16_t defaultValue, bool* converted) const {
    return typed(section, defaultValue, converted, ValueConversion::toInt16);
}

int32_t Settings::int32(const QString& section, int32_t defaultValue, bool* converted) const {
    return typed(section, defaultValue, converted, ValueConversion::toInt32);
}

float Settings::single(const QString& section, float defaultValue, bool* converted) const {
    return typed(section, defaultValue, converted, ValueConversion::toSingle);
}

void Settings::save(const QString& section, const QString& text) const {
    m_store->Save(kApplication, section, kKey, text);
}

void Settings::saveBoolean(const QString& section, bool value) const {
    save(section, ValueConversion::fromBoolean(value));
}

void Settings::saveNumber(const QString& section, double value) const {
    // Ten significant digits: 2.5 is saved as 2.5 and 1/3 as 0.3333333333.
    save(section, QString::number(value, 'g', 10));
}

} // namespace quillon
