/*
 * Parses a skin script into its 56 fields and derives from them each property the player applies.
 * fromText decodes the bytes as Latin-1 and pulls the fields in order through SkinScriptReader,
 * keeping each field's text and whether it was cut. fromFile reads only as much of the file as
 * that reader can use and maps read failures to FileStatus. The accessors convert field text on
 * every call: ValueConversion handles numbers, Booleans and components, leading-digit parsing
 * handles the playlist window sizes, and MaxExtent bounds every width and height.
 */
#include "skin/SkinScript.h"

#include "platform/InputBound.h"
#include "player/settings/ValueConversion.h"
#include "skin/RegularFile.h"
#include "skin/SkinScriptReader.h"

#include <algorithm>
#include <limits>

namespace quillon {
namespace {

// These are applied when a colour component field is empty. A component that does not convert
// keeps its previous value instead.
constexpr std::array<uint8_t, 3> kBackgroundDefaults{64, 0, 128};
constexpr std::array<uint8_t, 3> kTextDefaults{192, 192, 192};
// The list's width, height, left and top for an empty field 50 to 53, in that order.
constexpr std::array<float, 4> kListDefaults{145, 100, 50, 103};
constexpr int16_t kPlaylistFallbackSize = 245;

QColor toColour(const std::array<uint8_t, 3>& rgb) {
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

SkinScript SkinScript::fromText(const QByteArray& bytes) {
    SkinScript script;
    script.m_text = QString::fromLatin1(bytes);
    SkinScriptReader reader(script.m_text);
    // The reader has to be started with FirstSkinField and then advanced once per further field,
    // so all 56 fields are taken in order.
    for (int i = 0; i < FieldCount; ++i) {
        if (i == 0)
            reader.FirstSkinField();
        else
            reader.NextSkinField();
        script.m_fields[i] = reader.CurrentField();
        script.m_cut[i] = reader.CurrentFieldCut();
    }
    return script;
}

std::optional<SkinScript> SkinScript::fromFile(const QString& path, FileStatus* status) {
    // The reader looks at the first field up to its comma and, behind the larger of that comma
    // and the last position, at no more than two bytes for each further field (after a field
    // read as "Nil", each one steps over a byte and reads at most one). A first field without a
    // comma within the input bound is read that far: no number is that long, so it falls back
    // as any bad one does.
    qsizetype comma = -1;
    qsizetype searched = 0;
    // Called with the bytes read so far. searched makes each call scan only bytes not scanned
    // before, and the comma position is kept once it is found.
    const auto enough = [&](const QByteArray& head) {
        if (comma < 0) {
            comma = head.indexOf(',', searched);
            searched = head.size();
        }
        if (comma < 0)
            return head.size() >= platform::MaxInputSize;
        return head.size() > std::max(comma, SkinScriptReader::LastPosition) + 2 * FieldCount;
    };
    QByteArray bytes;
    const RegularFile::Status read =
        RegularFile::read(path, platform::MaxInputSize, &bytes, enough);
    FileStatus result = FileStatus::Read;
    std::optional<SkinScript> script;
    // Oversized and unreadable files both report CannotRead; any other failure status reports
    // CannotOpen.
    switch (read) {
    case RegularFile::Status::Read:
        script = fromText(bytes);
        break;
    case RegularFile::Status::CannotRead:
    case RegularFile::Status::TooLarge:
        result = FileStatus::CannotRead;
        break;
    default:
        result = FileStatus::CannotOpen;
    }
    if (status)
        *status = result;
    return script;
}

QString SkinScript::skinFolder(const QString& scriptPath) {
    // For example, "/x/Skins/A/vskcd.txt" gives "/x/Skins/A". A path of 10 characters or fewer
    // gives an empty string rather than a negative count.
    return scriptPath.left(std::max<qsizetype>(0, scriptPath.size() - 10));
}

const QString& SkinScript::field(int number) const {
    Q_ASSERT(number >= 1 && number <= FieldCount);
    return m_fields[number - 1];
}

bool SkinScript::fieldCut(int number) const {
    Q_ASSERT(number >= 1 && number <= FieldCount);
    return m_cut[number - 1];
}

std::optional<float> SkinScript::number(int field) const {
    return ValueConversion::toSingle(this->field(field));
}

bool SkinScript::isSizeField(int field) {
    if (field >= FirstButtonField && field < RoundWindowField)
        return (field - FirstButtonField) % 4 < 2;
    return field == 1 || field == 2 || field == 36 || field == 37 || field == FirstListField ||
           field == FirstListField + 1 || field == PlaylistWidthField ||
           field == PlaylistHeightField;
}

bool SkinScript::sizeTooLarge(int field) const {
    // The playlist sizes are bounded on their leading digits, not on a float conversion. For
    // example, "9000 wide" gives 9000, which is past 8192.
    if (field == PlaylistWidthField || field == PlaylistHeightField)
        return unboundedLeadingNumber(this->field(field)) > MaxExtent;
    const std::optional<float> value = number(field);
    return isSizeField(field) && value && *value > MaxExtent;
}

std::optional<float> SkinScript::size(int field) const {
    if (sizeTooLarge(field))
        return std::nullopt;
    return number(field);
}

bool SkinScript::isOn(int field) const {
    return this->field(field) == QLatin1String("True");
}

SkinButtonPlacement SkinScript::button(SkinButton which) const {
    const int first = FirstButtonField + 4 * static_cast<int>(which);
    return {size(first), size(first + 1), number(first + 2), number(first + 3)};
}

std::optional<bool> SkinScript::showDisplayValue() const {
    return ValueConversion::toBoolean(field(ShowDisplayField));
}

QString SkinScript::fontName() const {
    const QString& name = field(FontNameField);
    // The word Default is replaced by a fixed font name; any other text is used as written.
    return name == QLatin1String("Default") ? QStringLiteral("MS Sans Serif") : name;
}

std::optional<uint8_t> SkinScript::component(const QString& text) {
    const std::optional<int16_t> value = ValueConversion::toInt16(text);
    // Text that does not convert and values outside 0 to 255 both give no value, and
    // colourComponents then keeps the previous component.
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(*value);
}

std::array<uint8_t, 3> SkinScript::colourComponents(int firstField, std::array<uint8_t, 3> current,
                                                    std::array<uint8_t, 3> emptyDefaults) const {
    for (int i = 0; i < 3; ++i) {
        const QString& text = field(firstField + i);
        if (text.isEmpty())
            current[i] = emptyDefaults[i];
        else if (const std::optional<uint8_t> value = component(text))
            current[i] = *value;
    }
    return current;
}

// The reader keeps one red, one green and one blue value for both colours, so a text component
// that does not convert keeps the background's value.
QColor SkinScript::displayBackground() const {
    return toColour(colourComponents(FirstColourField, {0, 0, 0}, kBackgroundDefaults));
}

QColor SkinScript::displayTextColour() const {
    // The text colour starts from the background components rather than zeros, so a text component
    // that does not convert keeps the background's value. For example, background blue "128" and
    // text blue "x" give text blue 128.
    const auto background = colourComponents(FirstColourField, {0, 0, 0}, kBackgroundDefaults);
    return toColour(colourComponents(FirstColourField + 3, background, kTextDefaults));
}

std::optional<float> SkinScript::listNumber(int index) const {
    const int number = FirstListField + index;
    if (field(number).isEmpty())
        return kListDefaults[index];
    // Width and height go through size, so a value past MaxExtent gives no value. Left and top are
    // plain numbers.
    return index < 2 ? size(number) : this->number(number);
}

qint64 SkinScript::unboundedLeadingNumber(const QString& text) {
    qsizetype i = 0;
    // Leading spaces and tabs are skipped, then only ASCII digits are read. For example, " 300x"
    // gives 300.
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + text[i].digitValue();
        // Stopping once past the 32-bit maximum keeps the 64-bit value from overflowing on long
        // runs of digits.
        if (value > std::numeric_limits<int32_t>::max())
            break;
    }
    return value;
}

int16_t SkinScript::leadingNumber(const QString& text) {
    const qint64 value = unboundedLeadingNumber(text);
    // A value past MaxExtent reads as 0, which both effective sizes treat as too small, so it
    // falls back to 245.
    return value > MaxExtent ? 0 : static_cast<int16_t>(value);
}

int16_t SkinScript::effectivePlaylistWidth(int16_t width) {
    // For example, 100 gives 245, while 101 stays 101.
    return width < 101 ? kPlaylistFallbackSize : width;
}

int16_t SkinScript::effectivePlaylistHeight(int16_t height) {
    return height < 50 ? kPlaylistFallbackSize : height;
}

} // namespace quillon
