/*
 * Turns skin script fields into the words of the check report. meaning names what field 1 to 56
 * sets, applied describes the value the player ends up with, and escaped makes line breaks and
 * backslashes in field text visible. meaning derives the button and colour names from tables
 * indexed by field offset and names every other field directly. applied handles oversize sizes
 * first, then colours and list fields through helpers that add why a value is a default or
 * unchanged, then switches, texts and playlist sizes; every remaining field is shown as a number.
 */
#include "skin/SkinFieldText.h"

#include <array>

namespace quillon::SkinFieldText {
namespace {

// These follow SkinButton order, and each button owns four consecutive fields in kButtonParts
// order.
const std::array<const char*, SkinButtonCount> kButtons{
    "Play button", "Previous button", "Next button", "Pause button",
    "Stop button", "Eject button",    "Power button"};
const std::array<const char*, 4> kButtonParts{"width", "height", "left", "top"};
const std::array<const char*, 6> kColourParts{"Display background red",  "Display background green",
                                              "Display background blue", "Display text red",
                                              "Display text green",      "Display text blue"};

QString number(std::optional<float> value) {
    return value ? QString::number(*value) : QStringLiteral("unchanged (not a number)");
}

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString colourComponent(const SkinScript& script, int field) {
    // Fields 43 to 45 are the background's red, green and blue, and 46 to 48 the text's, so index
    // % 3 picks the channel. For example, field 47 gives index 4, which is the text colour's
    // green.
    const int index = field - SkinScript::FirstColourField;
    const QColor colour = index < 3 ? script.displayBackground() : script.displayTextColour();
    const int value = std::array{colour.red(), colour.green(), colour.blue()}[index % 3];
    QString text = QString::number(value);
    if (script.field(field).isEmpty())
        text += QStringLiteral(" (empty: default)");
    else if (!SkinScript::component(script.field(field)))
        text += index < 3 ? QStringLiteral(" (not 0 to 255: unchanged)")
                          : QStringLiteral(" (not 0 to 255: the background's value)");
    return text;
}

QString listValue(const SkinScript& script, int field) {
    const std::array values{script.listWidth(), script.listHeight(), script.listLeft(),
                            script.listTop()};
    // The array follows field order 50 to 53, so field 52 maps to index 2, listLeft.
    QString text = number(values[field - SkinScript::FirstListField]);
    if (script.field(field).isEmpty())
        text += QStringLiteral(" (empty: default)");
    return text;
}

// The parsed number appears beside the fallback only when they differ. For example, number 80 with
// threshold 101 gives "245 (80 is below 101)".
QString playlistSize(int16_t number, int16_t effective, int threshold) {
    if (number == effective)
        return QString::number(effective);
    return QStringLiteral("%1 (%2 is below %3)").arg(effective).arg(number).arg(threshold);
}

} // namespace

QString meaning(int field) {
    if (field >= SkinScript::FirstButtonField && field < SkinScript::RoundWindowField) {
        // Fields 3 to 30 are seven buttons of four fields each, so index / 4 picks the button and
        // index % 4 the part. For example, field 14 has index 11, which gives "Next button top".
        const int index = field - SkinScript::FirstButtonField;
        return QStringLiteral("%1 %2").arg(QLatin1String(kButtons[index / 4]),
                                           QLatin1String(kButtonParts[index % 4]));
    }
    if (field >= SkinScript::FirstColourField && field < SkinScript::FirstColourField + 6)
        return QLatin1String(kColourParts[field - SkinScript::FirstColourField]);
    switch (field) {
    case 1:
        return QStringLiteral("Main window width");
    case 2:
        return QStringLiteral("Main window height");
    case 31:
        return QStringLiteral("Round window");
    case 32:
        return QStringLiteral("Skin author");
    case 33:
        return QStringLiteral("Show the display");
    case 34:
        return QStringLiteral("Display left");
    case 35:
        return QStringLiteral("Display top");
    case 36:
        return QStringLiteral("Display width");
    case 37:
        return QStringLiteral("Display height");
    case 38:
        return QStringLiteral("Display font");
    case 39:
        return QStringLiteral("Display font size");
    case 40:
        return QStringLiteral("Display font bold");
    case 41:
        return QStringLiteral("Display font italic");
    case 42:
        return QStringLiteral("Display border");
    case 49:
        return QStringLiteral("Display background transparent");
    case 50:
        return QStringLiteral("Playlist list width");
    case 51:
        return QStringLiteral("Playlist list height");
    case 52:
        return QStringLiteral("Playlist list left");
    case 53:
        return QStringLiteral("Playlist list top");
    case 54:
        return QStringLiteral("Playlist window width");
    case 55:
        return QStringLiteral("Playlist window height");
    case 56:
        return QStringLiteral("Shaped by the key colour");
    }
    // Every field from 1 to 56 is named above, so only numbers outside that range reach this empty
    // result.
    return {};
}

QString applied(const SkinScript& script, int field) {
    // The oversize test comes first so that a width or height past MaxExtent is never shown as its
    // number. The playlist sizes then show 245, and other sizes show unchanged.
    if (script.sizeTooLarge(field))
        return field == SkinScript::PlaylistWidthField || field == SkinScript::PlaylistHeightField
                   ? QStringLiteral("245 (larger than a screen can show)")
                   : QStringLiteral("unchanged (larger than a screen can show)");
    if (field >= SkinScript::FirstColourField && field < SkinScript::FirstColourField + 6)
        return colourComponent(script, field);
    // Only list fields 50 to 53 reach listValue; 54 and 55 are left to the switch.
    if (field >= SkinScript::FirstListField && field < SkinScript::PlaylistWidthField)
        return listValue(script, field);
    switch (field) {
    case 31:
    case 40:
    case 41:
    case 42:
    case 49:
    case 56:
        return onOff(script.isOn(field));
    case 32:
        return QLatin1Char('"') + escaped(script.author()) + QLatin1Char('"');
    case 33:
        if (!script.showDisplayValue())
            return QStringLiteral("hidden (not True, False or a number)");
        return script.showDisplay() ? QStringLiteral("shown") : QStringLiteral("hidden");
    case 38:
        return QLatin1Char('"') + escaped(script.fontName()) + QLatin1Char('"');
    case 54:
        return playlistSize(script.playlistWidthNumber(), script.playlistWidth(), 101);
    case 55:
        return playlistSize(script.playlistHeightNumber(), script.playlistHeight(), 50);
    }
    // Every remaining field, including button positions and display coordinates, is shown as its
    // float or as unchanged when it does not convert.
    return number(script.number(field));
}

QString escaped(const QString& text) {
    QString result;
    for (const QChar c : text) {
        // Doubling the backslash keeps a literal backslash followed by r distinguishable from an
        // escaped carriage return.
        if (c == u'\\')
            result += QStringLiteral("\\\\");
        else if (c == u'\r')
            result += QStringLiteral("\\r");
        else if (c == u'\n')
            result += QStringLiteral("\\n");
        else
            result += c;
    }
    return result;
}

} // namespace quillon::SkinFieldText
