/*
 * Keeps a two-level map of full key paths to named text values in one UTF-8 file. Every call reads
 * the whole file again, and every change rewrites it whole. Each public call finds its key by a
 * case-insensitive match on the full path, with the root name in front, and only createKey and
 * setValue go on to write(). A DWORD travels as the text "dword:" plus eight hex digits, which the
 * writer and the reader both leave unquoted.
 */
#include "optimizer/Registry.h"

#include "platform/files/AtomicFileWriter.h"
#include "player/settings/FileSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon::optimizer {
namespace {

// Backslashes are escaped before quotes and line breaks, so the backslashes those steps add are
// not doubled again: C:\x is written as "C:\\x".
QString quoted(const QString& text) {
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    out.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return u'"' + out + u'"';
}

// Reads one quoted text starting at `pos` (at its opening quote); moves `pos` past it.
std::optional<QString> unquote(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c == u'\\' && pos + 1 < line.size()) {
            const QChar next = line[++pos];
            out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

} // namespace

Registry::Registry(QString storeFile) : m_file(std::move(storeFile)) {}

QString Registry::defaultStoreFile() {
    return FileSettingsStore::defaultFolder() + QStringLiteral("/registry.reg");
}

QString Registry::rootName(Root root) {
    return root == Root::ClassesRoot ? QStringLiteral("HKEY_CLASSES_ROOT")
                                     : QStringLiteral("HKEY_CURRENT_USER");
}

// An empty key names the root itself; createKey relies on this to add the root as the first key on
// its path.
QString Registry::fullName(Root root, const QString& key) {
    return key.isEmpty() ? rootName(root) : rootName(root) + u'\\' + key;
}

std::optional<QString> Registry::findKey(const Keys& keys, const QString& full) {
    // Key names are compared without regard to case, as the old platform does.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.key().compare(full, Qt::CaseInsensitive) == 0)
            return it.key();
    return std::nullopt;
}

// The file is in the form of the old platform's registry exports: a "[full\key]" line, then
// one `"name"="text"` (or `@=` for the unnamed value, `dword:` for numbers) line a value.
Registry::Keys Registry::read() const {
    Keys keys;
    QFile file(m_file);
    // A missing or unreadable file reads as no keys at all, and the first write creates it.
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    QString current;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        // keys[current] records the key even when no value line follows it, so the empty keys made
        // by createKey survive a round trip.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2);
            keys[current];
            continue;
        }
        // Lines before the first key, such as the header line that write() puts first, are
        // ignored.
        if (current.isEmpty() || line.isEmpty())
            continue;
        qsizetype pos = 0;
        std::optional<QString> name;
        if (line.startsWith(QStringLiteral("@="))) {
            name = QString();
            pos = 1;
        } else {
            name = unquote(line, pos);
        }
        if (!name || pos >= line.size() || line[pos] != u'=')
            continue;
        ++pos;
        // Number data is kept as written, "dword:0000001f" included, so value() hands it back in
        // that form.
        if (line.mid(pos).startsWith(QStringLiteral("dword:"))) {
            keys[current][*name] = line.mid(pos);
        } else if (const auto data = unquote(line, pos)) {
            keys[current][*name] = *data;
        }
    }
    return keys;
}

bool Registry::write(const Keys& keys) const {
    QString text = QStringLiteral("Quillon Registry Store 1\n");
    for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
        text += QStringLiteral("\n[") + key.key() + QStringLiteral("]\n");
        for (auto value = key->cbegin(); value != key->cend(); ++value) {
            text += value.key().isEmpty() ? QStringLiteral("@") : quoted(value.key());
            text += u'=';
            text += value->startsWith(QStringLiteral("dword:")) ? *value : quoted(*value);
            text += u'\n';
        }
    }
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    return !AtomicFileWriter::write(m_file, text.toUtf8());
}

int32_t Registry::createKey(Root root, const QString& key) {
    Keys keys = read();
    // Every key on the way is made too, as the old platform does.
    const QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    bool added = false;
    // i runs from 0 up to the part count so that the root itself is made too. For
    // "Software\Quillon" under the user root, it checks HKEY_CURRENT_USER,
    // HKEY_CURRENT_USER\Software and HKEY_CURRENT_USER\Software\Quillon, and adds the missing ones
    // in the given spelling.
    for (qsizetype i = 0; i <= parts.size(); ++i) {
        const QString full = fullName(root, parts.first(i).join(u'\\'));
        if (!findKey(keys, full)) {
            keys[full];
            added = true;
        }
    }
    // When nothing new was added, nothing is written, so asking for an existing key leaves the
    // file untouched.
    if (!added)
        return Success;
    return write(keys) ? Success : WriteFault;
}

int32_t Registry::setValue(Root root, const QString& key, const QString& name, const QVariant& data,
                           int type) {
    Keys keys = read();
    const auto found = findKey(keys, fullName(root, key));
    if (!found)
        return FileNotFound;
    // A REG_DWORD number becomes eight zero-padded hex digits, so 255 gives "dword:000000ff". The
    // value name is stored exactly as given.
    if (type == REG_SZ)
        keys[*found][name] = data.toString();
    else if (type == REG_DWORD)
        keys[*found][name] = QStringLiteral("dword:%1").arg(data.toUInt(), 8, 16, QLatin1Char('0'));
    else
        return Success;
    return write(keys) ? Success : WriteFault;
}

bool Registry::keyExists(Root root, const QString& key) const {
    return findKey(read(), fullName(root, key)).has_value();
}

std::optional<QString> Registry::value(Root root, const QString& key, const QString& name) const {
    const Keys keys = read();
    const auto found = findKey(keys, fullName(root, key));
    if (!found)
        return std::nullopt;
    const Values& values = keys[*found];
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    return std::nullopt;
}

QStringList Registry::keys(Root root) const {
    // The trailing backslash in the prefix leaves the root key itself out of the list:
    // "HKEY_CURRENT_USER\Software" is listed as "Software".
    const QString prefix = rootName(root) + u'\\';
    QStringList result;
    for (const QString& full : read().keys())
        if (full.startsWith(prefix, Qt::CaseInsensitive))
            result << full.mid(prefix.size());
    return result;
}

} // namespace quillon::optimizer
