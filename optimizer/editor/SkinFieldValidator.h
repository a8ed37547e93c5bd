#pragma once

#include <QValidator>

class QLineEdit;

namespace quillon {

// Keeps out of a skin editor box what the script cannot carry: a "," ends a field and a line
// break ends the script, so either would shift every later field when the skin is read back;
// the script holds one byte a character, so only Latin-1 characters survive a save. A box
// loaded from a script that already holds such characters keeps them and stays editable.
class SkinFieldValidator : public QValidator {
    Q_OBJECT
public:
    // Guards `box`, which it belongs to.
    explicit SkinFieldValidator(QLineEdit* box);

    // Why a character cannot go into a field; empty when it can.
    static QString refusal(QChar c);

    State validate(QString& input, int& pos) const override;

private:
    QString m_before;

signals:
    void refused(const QString& why) const;
};

} // namespace quillon
