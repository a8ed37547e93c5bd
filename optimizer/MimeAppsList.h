#pragma once

#include <QMap>
#include <QString>

namespace quillon::optimizer {

// The user's mimeapps.list, which other programs share: the default applications are set in
// its "[Default Applications]" group (and offered in "[Added Associations]"), every other line
// is kept as it was.
class MimeAppsList {
public:
    // MIME type -> desktop entry name.
    using Defaults = QMap<QString, QString>;

    static QString withDefaults(const QString& text, const Defaults& defaults);
    static QString defaultFor(const QString& text, const QString& mimeType);

    // Writes the defaults into the file by replacing it whole; false when the file may not be
    // written (it is then left as it was) or does not read back with them.
    static bool update(const QString& path, const Defaults& defaults);
};

} // namespace quillon::optimizer
