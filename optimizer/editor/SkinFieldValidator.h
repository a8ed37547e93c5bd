#pragma once

#include <QValidator>

namespace quillon {

// Keeps out of a skin editor box what the script cannot carry: a "," ends a field and a line
// break ends the script, so either would shift every later field when the skin is read back;
// the script holds one byte a character, so only Latin-1 characters survive a save.
class SkinFieldValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    // Why a text cannot go into a field; empty when it can.
    static QString refusal(const QString& text);

    State validate(QString& input, int& pos) const override;

signals:
    void refused(const QString& why) const;
};

} // namespace quillon
