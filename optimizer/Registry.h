#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace quillon::optimizer {

// The keys and values the optimizer writes under the classes root and the current user's root,
// kept per user in one readable file ($XDG_CONFIG_HOME/Quillon/registry.reg) and read back from
// it. What the values mean on this desktop is made real by DesktopProjection.
//
// Calls answer with the old platform's status codes. A value can only be set in a key that
// exists, as on the old platform: a key has to be created first.
class Registry {
public:
    enum class Root { ClassesRoot, CurrentUser };
    static constexpr int32_t Success = 0;
    static constexpr int32_t FileNotFound = 2;
    static constexpr int32_t WriteFault = 29;
    static constexpr int REG_SZ = 1;
    static constexpr int REG_DWORD = 4;

    explicit Registry(QString storeFile = defaultStoreFile());
    static QString defaultStoreFile();
    QString storeFile() const { return m_file; }

    // An existing key is left as it is.
    int32_t createKey(Root root, const QString& key);
    // REG_SZ data is text, REG_DWORD a 32-bit number; any other type writes nothing.
    int32_t setValue(Root root, const QString& key, const QString& name, const QVariant& data,
                     int type = REG_SZ);

    bool keyExists(Root root, const QString& key) const;
    std::optional<QString> value(Root root, const QString& key, const QString& name = {}) const;
    // The keys directly or deeper under the root, in their written spelling.
    QStringList keys(Root root) const;

    static QString rootName(Root root);

private:
    // Full key path -> (value name -> stored text; a DWORD as "dword:xxxxxxxx").
    using Values = QMap<QString, QString>;
    using Keys = QMap<QString, Values>;

    Keys read() const;
    bool write(const Keys& keys) const;
    static QString fullName(Root root, const QString& key);
    static std::optional<QString> findKey(const Keys& keys, const QString& full);

    QString m_file;
};

} // namespace quillon::optimizer
