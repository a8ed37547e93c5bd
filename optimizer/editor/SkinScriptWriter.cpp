/*
 * Turns a SkinEditorState into one skin script line and saves it. scriptText lays out the fields
 * in a fixed order: 30 layout boxes, then the window and display settings, two colours of three
 * numbers each, the transparent flag, six playlist boxes and a last window style flag. That makes
 * 56 fields. SaveScript writes them as Latin-1 with CR LF through AtomicFileWriter.
 */
#include "optimizer/editor/SkinScriptWriter.h"

#include "optimizer/editor/rgb.h"
#include "platform/files/AtomicFileWriter.h"

#include <QFileInfo>

namespace quillon {
namespace {

QString trueFalse(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// Each colour becomes three fields: red, green, then blue.
void appendColour(QStringList& fields, int32_t colour) {
    rgb parts;
    parts.setColor(colour);
    fields << QString::number(parts.Red()) << QString::number(parts.Green())
           << QString::number(parts.Blue());
}

QString notWritten(const QString& path, const QString& why) {
    return QStringLiteral("The skin script %1 could not be written (%2), so it was left as it was.")
        .arg(path, why);
}

} // namespace

void SkinScriptWriter::fillEmptyFontBoxes(SkinEditorState& state) {
    if (state.fontFace.isEmpty())
        state.fontFace = QStringLiteral("Default");
    if (state.fontSize.isEmpty())
        state.fontSize = QStringLiteral("36");
}

QString SkinScriptWriter::scriptText(const SkinEditorState& state) {
    using Style = SkinEditorState::WindowStyle;
    QStringList fields(state.layout.begin(), state.layout.end());
    // The window style takes two fields, Round here and Transparent as the last field. Regular
    // writes False in both.
    fields << trueFalse(state.windowStyle == Style::Round) << state.author
           << trueFalse(state.useDisplay) << state.displayX << state.displayY << state.displayWidth
           << state.displayHeight << state.fontFace << state.fontSize << trueFalse(state.bold)
           << trueFalse(state.italics) << trueFalse(state.beveled);
    appendColour(fields, state.previewBackColor);
    appendColour(fields, state.previewForeColor);
    fields << trueFalse(state.transparent);
    for (const QString& box : state.playlist)
        fields << box;
    fields << trueFalse(state.windowStyle == Style::Transparent);
    // The trailing "," means every field, the last included, is followed by one, so 56 fields give
    // 56 commas.
    return fields.join(u',') + u',';
}

std::optional<QString> SkinScriptWriter::SaveScript(const QString& savefilename,
                                                    const QString& text) {
    // A rename would replace even a script its owner made read-only; keep it as it is.
    const QFileInfo info(savefilename);
    // Checked before writing because the atomic write renames a new file into place, which would
    // not respect a read-only flag.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("The skin script %1 is read-only, so it was left as it was.")
            .arg(savefilename);
    // toLatin1 stores one byte for each character, as the script format holds.
    if (auto why = AtomicFileWriter::write(savefilename, text.toLatin1() + "\r\n"))
        return notWritten(savefilename, *why);
    return std::nullopt;
}

} // namespace quillon
