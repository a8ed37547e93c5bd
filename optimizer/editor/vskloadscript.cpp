/*
 * Reads a skin script, a run of comma-separated fields numbered from 1 to SkinScript::FieldCount,
 * into a SkinEditorState. FieldCursor cuts the text one field at a time under fieldLimit's caps,
 * and FieldApplier maps each field number onto the state. Fields are applied in number order,
 * which matters where a later field overrides an earlier one. load starts from a state it is
 * given, so whatever the script does not set keeps the caller's value.
 */
#include "optimizer/editor/vskloadscript.h"

#include "skin/SkinScript.h"

#include <array>

namespace quillon {
namespace {

constexpr int kFieldCount = SkinScript::FieldCount;
const QString kTrue = QStringLiteral("True");
const QString kDefaultFace = QStringLiteral("Default");
const QString kPreviewDefaultFace = QStringLiteral("MS Sans Serif");

int32_t colorValue(const std::array<uint8_t, 3>& parts) {
    // Red goes in the lowest byte, the same layout frmedit's colours use.
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
}

// Walks the script text field by field with the loader's limits.
class FieldCursor {
public:
    explicit FieldCursor(const QString& text) : m_text(text) {}

    // A field ends at a comma, at the end of the text, or once it holds limit characters, where 0
    // means no cap. One character is always skipped afterwards: with a limit of 4, "12345,6" gives
    // "1234" and skips the 5, the next field is empty at the comma, and the one after is "6". Once
    // past the end, every call returns an empty string.
    QString next(int field) {
        const int limit = vskloadscript::fieldLimit(field);
        QString collected;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' &&
               (limit == 0 || collected.size() < limit))
            collected += m_text[m_pos++];
        ++m_pos; // over the comma, or whatever follows a field cut at its limit
        return collected;
    }

private:
    // Held by reference, so the text must outlive the cursor, as it does inside load.
    const QString& m_text;
    qsizetype m_pos = 0;
};

class FieldApplier {
public:
    explicit FieldApplier(SkinEditorState& form) : m_form(form) {}

    // The range checks come before the switch, so layout, colour and list fields never reach it,
    // and any field number that no range or case matches is ignored. Several cases append with +=
    // to text the given state already holds.
    void apply(int field, const QString& text) {
        if (field <= 30) {
            m_form.layout[field - 1] += text;
            return;
        }
        if (field >= SkinScript::FirstColourField && field < SkinScript::FirstColourField + 6) {
            applyColour(field, text);
            return;
        }
        if (field >= SkinScript::FirstListField && field <= 55) {
            m_form.playlist[field - SkinScript::FirstListField] = text;
            return;
        }
        // Only the exact text True counts as on.
        const bool on = text == kTrue;
        switch (field) {
        case 31:
            m_form.windowStyle =
                on ? SkinEditorState::WindowStyle::Round : SkinEditorState::WindowStyle::Regular;
            break;
        case 32:
            m_form.author = text;
            break;
        case 33:
            m_form.useDisplay = on;
            break;
        case 34:
            m_form.displayX += text;
            break;
        case 35:
            m_form.displayY += text;
            break;
        case 36:
            m_form.displayWidth += text;
            break;
        case 37:
            m_form.displayHeight += text;
            break;
        case 38:
            applyFontFace(text);
            break;
        case 39:
            applyFontSize(text);
            break;
        case 40:
            m_form.bold = m_form.previewBold = on;
            break;
        case 41:
            m_form.italics = m_form.previewItalic = on;
            break;
        case 42:
            m_form.beveled = m_form.previewBorder = on;
            break;
        case 49:
            m_form.transparent = on;
            break;
        // Field 56 is read after field 31: True makes the window Transparent, while anything else
        // turns Transparent back into Regular and leaves Round as it is.
        case 56:
            if (on)
                m_form.windowStyle = SkinEditorState::WindowStyle::Transparent;
            else if (m_form.windowStyle == SkinEditorState::WindowStyle::Transparent)
                m_form.windowStyle = SkinEditorState::WindowStyle::Regular;
            break;
        }
    }

private:
    void applyFontFace(const QString& text) {
        m_form.fontFace += text;
        // An empty face after appending becomes Default, which the preview maps to its own default
        // font name.
        if (m_form.fontFace.isEmpty())
            m_form.fontFace = kDefaultFace;
        m_form.previewFontName =
            m_form.fontFace == kDefaultFace ? kPreviewDefaultFace : m_form.fontFace;
    }

    void applyFontSize(const QString& text) {
        m_form.fontSize += text;
        // An empty size becomes 8, and the preview takes the number it starts with.
        if (m_form.fontSize.isEmpty())
            m_form.fontSize = QStringLiteral("8");
        m_form.previewFontSize = SkinScript::leadingNumber(m_form.fontSize);
    }

    // One set of three bytes serves both colours, so an empty or bad text component keeps the
    // background's value.
    void applyColour(int field, const QString& text) {
        const int index = field - SkinScript::FirstColourField;
        if (!text.isEmpty())
            if (const std::optional<uint8_t> value = SkinScript::component(text))
                m_parts[index % 3] = *value;
        if (index == 2)
            m_form.previewBackColor = colorValue(m_parts);
        else if (index == 5)
            m_form.previewForeColor = colorValue(m_parts);
    }

    SkinEditorState& m_form;
    std::array<uint8_t, 3> m_parts{};
};

} // namespace

// The checks run in this order, so a field in an earlier range gets that limit even if it also
// falls in a later one; 0 means no cap.
int vskloadscript::fieldLimit(int field) {
    if (field == SkinScript::AuthorField || field == SkinScript::FontNameField)
        return 26;
    if (field >= SkinScript::FirstColourField && field < SkinScript::FirstColourField + 6)
        return 4;
    if (field >= SkinScript::FirstListField && field <= 55)
        return 4;
    if (field >= SkinScript::RoundWindowField && field <= kFieldCount)
        return 6;
    return 0;
}

QString vskloadscript::skinName(const QString& scriptPath) {
    QString name;
    // Walks back from the eleventh character before the end to the nearest '/', so the last ten
    // characters are dropped. A path of ten characters or fewer gives an empty name, and a path
    // without a slash keeps everything before those ten.
    for (qsizetype i = scriptPath.size() - 11; i >= 0 && scriptPath[i] != u'/'; --i)
        name.prepend(scriptPath[i]);
    return name;
}

// design is taken by value and returned filled. Every field from 1 to FieldCount is applied, and a
// field past the end of the text is applied as an empty string.
SkinEditorState vskloadscript::load(const QString& scriptText, SkinEditorState design) {
    // The playlist boxes are cleared before their fields are collected.
    for (QString& box : design.playlist)
        box.clear();
    FieldCursor cursor(scriptText);
    FieldApplier applier(design);
    for (int field = 1; field <= kFieldCount; ++field)
        applier.apply(field, cursor.next(field));
    return design;
}

} // namespace quillon
