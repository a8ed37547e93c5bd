#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace quillon::test {

// A script as the skin editor writes it: every field followed by a comma, then CR LF.
inline QByteArray editorScript(const QByteArrayList& fields) {
    QByteArray text;
    for (const QByteArray& field : fields)
        text += field + ',';
    return text + "\r\n";
}

// The fields of a complete, plain skin whose fields are numbered: field N is "N".
inline QByteArrayList numberedFields() {
    QByteArrayList fields;
    for (int i = 1; i <= 56; ++i)
        fields << QByteArray::number(i);
    return fields;
}

} // namespace quillon::test
