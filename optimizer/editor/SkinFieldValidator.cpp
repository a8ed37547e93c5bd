#include "optimizer/editor/SkinFieldValidator.h"

namespace quillon {

QString SkinFieldValidator::refusal(const QString& text) {
    for (const QChar c : text) {
        if (c == u',')
            return QStringLiteral("A skin script separates its fields with \",\", so a field "
                                  "cannot hold one.");
        if (c == u'\r' || c == u'\n')
            return QStringLiteral("A skin script is one line, so a field cannot hold a line "
                                  "break.");
        if (c.unicode() > 0xff)
            return QStringLiteral("A skin script holds one byte a character, so \"%1\" cannot be "
                                  "saved in it.")
                .arg(c);
    }
    return {};
}

QValidator::State SkinFieldValidator::validate(QString& input, int&) const {
    const QString why = refusal(input);
    if (why.isEmpty())
        return Acceptable;
    emit refused(why);
    return Invalid;
}

} // namespace quillon
