#pragma once

#include "skin/SkinScript.h"

#include <QImage>
#include <QString>
#include <QTextStream>

#include <map>
#include <optional>

namespace quillon {

// Tells a skin author how the player will take a skin folder: every field with its meaning,
// its text and the value applied, the bitmaps, and what looks wrong. An error is what makes
// the player fall back to the default skin; a warning is what it lives with.
class SkinCheck {
public:
    explicit SkinCheck(const QString& skinFolder);
    // Checks the folder's bitmaps against a script that is not saved yet.
    SkinCheck(const QString& skinFolder, const QByteArray& scriptText);

    // Writes the report; false when the player would fall back to the default skin.
    bool run(QTextStream& out);
    // What the last run found.
    const QStringList& errors() const { return m_errors; }
    const QStringList& warnings() const { return m_warnings; }

private:
    void checkFields(QTextStream& out, const SkinScript& script);
    void checkPlacement(const SkinScript& script);
    void checkBitmaps(QTextStream& out, const SkinScript& script);
    void checkBitmap(const QString& name, std::optional<QSize> expected, const QString& expectedOf,
                     bool required);
    void checkKeyColour(const QString& name, const QImage& image);
    void error(const QString& text);
    void warning(const QString& text);

    QString m_folder;
    std::optional<QByteArray> m_scriptText;
    std::map<QString, QImage> m_bitmaps;
    QStringList m_errors;
    QStringList m_warnings;
};

} // namespace quillon
