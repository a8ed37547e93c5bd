/*
 * Keeps commas, line breaks and characters beyond Latin-1 out of a line edit, but only when an
 * edit adds one. validate compares the count of such characters with the count in the text the box
 * held before the edit, which a textChanged connection keeps current.
 */
#include "optimizer/editor/SkinFieldValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace quillon {
namespace {

// 0xff is the last Latin-1 code, so anything above it needs more than one byte.
bool isRefused(QChar c) {
    return c == u',' || c == u'\r' || c == u'\n' || c.unicode() > 0xff;
}

qsizetype refusedCount(const QString& text) {
    return std::count_if(text.begin(), text.end(), isRefused);
}

} // namespace

SkinFieldValidator::SkinFieldValidator(QLineEdit* box) : QValidator(box) {
    // The box's text already holds the edit when it asks; remember the text before it.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QString SkinFieldValidator::refusal(QChar c) {
    if (c == u',')
        return QStringLiteral("A skin script separates its fields with \",\", so a field cannot "
                              "hold one.");
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("A skin script is one line, so a field cannot hold a line break.");
    if (c.unicode() > 0xff)
        return QStringLiteral("A skin script holds one byte a character, so \"%1\" cannot be "
                              "saved in it.")
            .arg(c);
    return {};
}

QValidator::State SkinFieldValidator::validate(QString& input, int&) const {
    // Only an edit that adds such a character is refused.
    const QString& before = m_before;
    // For example, with "a,b" in the box, typing "c" gives 1 ≤ 1 and is Acceptable, while typing
    // "," gives 2 > 1 and is refused.
    if (refusedCount(input) <= refusedCount(before))
        return Acceptable;
    // Names the first character whose count grew, and emits only one refusal for each edit.
    for (const QChar c : input)
        if (isRefused(c) && input.count(c) > before.count(c)) {
            emit refused(refusal(c));
            break;
        }
    return Invalid;
}

} // namespace quillon
