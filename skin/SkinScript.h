#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace quillon {

// The seven transport buttons in the order the script places them.
enum class SkinButton { Play, Prev, Next, Pause, Stop, Eject, Power };
inline constexpr int SkinButtonCount = 7;
// Their names as the user knows them, in the same order.
inline constexpr std::array<const char*, SkinButtonCount> SkinButtonNames{
    "Play", "Previous", "Next", "Pause", "Stop", "Eject", "Power"};

// Where the script puts one button; a missing value leaves that property as it is.
struct SkinButtonPlacement {
    std::optional<float> width, height, left, top;
};

// One skin script `vskcd.txt` as the player reads it: the 56 fields as the field reader yields
// them, and what each one sets. Numbers that do not convert give no value, which leaves the
// property they set unchanged.
class SkinScript {
public:
    static constexpr int FieldCount = 56;
    // The largest width or height in pixels that a skin may give a window, a control or a
    // bitmap: more than any screen shows. A larger size falls back as a bad value does.
    static constexpr int MaxExtent = 8192;
    // Field numbers the player's rules refer to by name.
    enum Field {
        ClientWidthField = 1,
        FirstButtonField = 3,
        RoundWindowField = 31,
        AuthorField = 32,
        ShowDisplayField = 33,
        FontNameField = 38,
        FirstColourField = 43,
        FirstListField = 50,
        PlaylistWidthField = 54,
        PlaylistHeightField = 55,
        ShapedField = 56,
    };
    // CannotOpen also covers a script that is no regular file (a FIFO, a device, a folder).
    enum class FileStatus { Read, CannotOpen, CannotRead };

    // The script's bytes, one character each.
    static SkinScript fromText(const QByteArray& bytes);
    // Reads the file as far as the field reader can use it; no value when it cannot be opened or
    // read (status tells which).
    static std::optional<SkinScript> fromFile(const QString& path, FileStatus* status = nullptr);

    // The skin folder of a script path: the path without its last 10 characters ("/vskcd.txt"),
    // whatever the file is called.
    static QString skinFolder(const QString& scriptPath);

    const QString& text() const { return m_text; }
    // Field 1 to 56 as read; fields behind the end of the script are empty.
    const QString& field(int number) const;
    // The field's text reached position 500, so it reads as "Nil".
    bool fieldCut(int number) const;

    std::optional<float> number(int field) const;
    // A field that sets a width or a height: its number, or no value past MaxExtent.
    std::optional<float> size(int field) const;
    // Field numbers of the sizes that MaxExtent bounds.
    static bool isSizeField(int field);
    // The number is there but larger than MaxExtent, so the player does not honour it.
    bool sizeTooLarge(int field) const;
    // A switch is on only when its field is exactly "True".
    bool isOn(int field) const;

    std::optional<float> clientWidth() const { return size(1); }
    std::optional<float> clientHeight() const { return size(2); }
    SkinButtonPlacement button(SkinButton which) const;
    bool roundWindow() const { return isOn(RoundWindowField); }
    const QString& author() const { return field(AuthorField); }

    // "True"/"False" in any case or a number; no value for any other text.
    std::optional<bool> showDisplayValue() const;
    // A field that is no Boolean hides the display (and saves "ShowTime" as "False").
    bool showDisplay() const { return showDisplayValue().value_or(false); }
    std::optional<float> displayLeft() const { return number(34); }
    std::optional<float> displayTop() const { return number(35); }
    std::optional<float> displayWidth() const { return size(36); }
    std::optional<float> displayHeight() const { return size(37); }
    QString fontName() const;
    std::optional<float> fontSize() const { return number(39); }
    bool fontBold() const { return isOn(40); }
    bool fontItalic() const { return isOn(41); }
    bool displayBorder() const { return isOn(42); }
    QColor displayBackground() const;
    QColor displayTextColour() const;
    bool transparentDisplay() const { return isOn(49); }

    // The playlist's list; an empty field gives 145, 100, 50 and 103.
    std::optional<float> listWidth() const { return listNumber(0); }
    std::optional<float> listHeight() const { return listNumber(1); }
    std::optional<float> listLeft() const { return listNumber(2); }
    std::optional<float> listTop() const { return listNumber(3); }

    // The number the playlist window's size fields start with: 0 without leading digits, and
    // also when it is larger than MaxExtent, so that such a size falls back like any bad one.
    int16_t playlistWidthNumber() const { return leadingNumber(PlaylistWidthField); }
    int16_t playlistHeightNumber() const { return leadingNumber(PlaylistHeightField); }
    // The sizes the playlist window takes for them: 245 below 101 wide or 50 high.
    static int16_t effectivePlaylistWidth(int16_t width);
    static int16_t effectivePlaylistHeight(int16_t height);
    int16_t playlistWidth() const { return effectivePlaylistWidth(playlistWidthNumber()); }
    int16_t playlistHeight() const { return effectivePlaylistHeight(playlistHeightNumber()); }

    bool shaped() const { return isOn(ShapedField); }

    // A colour component field: a whole number from 0 to 255 (a fraction rounds half to even).
    static std::optional<uint8_t> component(const QString& text);
    static int16_t leadingNumber(const QString& text);

private:
    // The leading digits' value, stopped once it passes 32 bits.
    static qint64 unboundedLeadingNumber(const QString& text);
    std::optional<float> listNumber(int index) const;
    int16_t leadingNumber(int field) const { return leadingNumber(this->field(field)); }
    std::array<uint8_t, 3> colourComponents(int firstField, std::array<uint8_t, 3> current,
                                            std::array<uint8_t, 3> emptyDefaults) const;

    QString m_text;
    std::array<QString, FieldCount> m_fields;
    std::array<bool, FieldCount> m_cut{};
};

} // namespace quillon
