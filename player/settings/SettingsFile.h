#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace quillon {

// The text form of the settings file: "[application/section]" headers followed by "key=value"
// lines. Control characters, backslashes and the characters that would end a header or a key are
// written as backslash escapes, so any text survives a round trip; everything after the first '='
// is the value, blanks included. Lines that make no sense are ignored, so a damaged file still
// yields every entry that can be read from it.
class SettingsFile {
public:
    using Entries = QMap<QString, QString>; // "application/section" + '\n' + key -> value

    static QString entryName(const QString& application, const QString& section,
                             const QString& key);
    static Entries parse(const QByteArray& bytes);
    static QByteArray format(const Entries& entries);
};

} // namespace quillon
