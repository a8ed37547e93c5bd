#pragma once

#include <QString>

namespace quillon {

// Walks a skin script's comma-terminated fields the way the player always has, limits included:
// the first field runs to its comma however long it is; every later field must end before
// position 500 (its comma may stand on 500), or it reads as "Nil". Positions count characters
// of the script, one character per byte.
class SkinScriptReader {
public:
    static constexpr qsizetype LastPosition = 500;
    static inline const QString Nil = QStringLiteral("Nil");

    explicit SkinScriptReader(QString scriptText);

    // The character at a position; the empty text at the end of the script and past it.
    QString ScriptChars(qsizetype position) const;
    qsizetype ScriptPos() const { return m_scriptPos; }
    const QString& CurrentField() const { return m_currentField; }
    // The current field ran past the last position and became "Nil".
    bool CurrentFieldCut() const { return m_currentFieldCut; }

    // Reads from the start of the script up to the first comma and leaves ScriptPos on it.
    void FirstSkinField();
    // Reads the field behind the comma that ScriptPos stands on.
    void NextSkinField();

private:
    QString m_scriptChars;
    qsizetype m_scriptPos = 0;
    QString m_currentField;
    bool m_currentFieldCut = false;
};

} // namespace quillon
