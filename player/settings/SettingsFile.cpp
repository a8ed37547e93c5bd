/*
 * Turns the entry map into the INI-like text and back. unescape reverses every escape that escape
 * writes, and parse skips any line it cannot decode instead of failing.
 */
#include "player/settings/SettingsFile.h"

#include <QList>

namespace quillon {
namespace {

// Joins group and key in entry names; a raw newline never appears in a written header, key or
// value, since escape turns it into backslash n.
constexpr char16_t kEntrySeparator = u'\n';

QString escape(const QString& text, const QString& specials) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f || specials.contains(c)) {
            // Other control characters and the given specials become \x with four hex digits; e.g.
            // a tab becomes \x0009, and a '[' in a header becomes \x005b.
            out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Returns false when the text holds an escape that this program never writes.
bool unescape(QStringView text, QString& out) {
    out.clear();
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A lone backslash at the end of the text is rejected.
        if (++i >= text.size())
            return false;
        switch (text[i].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'x': {
            // Four characters must follow the x, at positions i+1 to i+4.
            if (i + 4 >= text.size())
                return false;
            bool ok = false;
            const uint code = text.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

} // namespace

QString SettingsFile::entryName(const QString& application, const QString& section,
                                const QString& key) {
    return application + u'/' + section + kEntrySeparator + key;
}

SettingsFile::Entries SettingsFile::parse(const QByteArray& bytes) {
    Entries entries;
    QString group;
    bool groupValid = false;
    const QString text = QString::fromUtf8(bytes);
    // Lines are split on LF and a trailing CR is dropped, so CRLF files parse too.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            // A bad header, or one without '/', invalidates the group, so its lines are skipped
            // until the next good header.
            groupValid = line.endsWith(u']') && unescape(line.mid(1, line.size() - 2), group) &&
                         group.contains(u'/');
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        QString key, value;
        // eq <= 0 skips lines with no '=' or with an empty key; the first '=' is the split,
        // because a key never holds a raw one, while an '=' in a value stays raw.
        if (!groupValid || eq <= 0 || !unescape(line.left(eq), key) ||
            !unescape(line.mid(eq + 1), value))
            continue;
        // A repeated key keeps the later value.
        entries.insert(group + kEntrySeparator + key, value);
    }
    return entries;
}

QByteArray SettingsFile::format(const Entries& entries) {
    QString out = QStringLiteral("# Quillon settings: one [application/section] per setting.\n");
    QString currentGroup;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const qsizetype split = it.key().indexOf(kEntrySeparator);
        const QString group = it.key().left(split);
        // A header is written whenever the group changes in the map's sorted order, and always
        // before the first entry.
        if (group != currentGroup || it == entries.cbegin()) {
            out += u'[' + escape(group, QStringLiteral("[]")) + QStringLiteral("]\n");
            currentGroup = group;
        }
        // Keys escape '=' and the comment and header starters, so a key such as #x is not read
        // back as a comment; values escape only control characters and backslashes.
        out += escape(it.key().mid(split + 1), QStringLiteral("=[#;")) + u'=' +
               escape(it.value(), QString()) + u'\n';
    }
    return out.toUtf8();
}

} // namespace quillon
