#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace quillon {

// What the skin editor's controls hold, apart from the window: the loader fills it, the save
// writes it, and the window shows it. Boxes are named after the window's text boxes; a colour is
// a colour value with red in the lowest byte.
struct SkinEditorState {
    enum class WindowStyle { Regular, Round, Transparent };

    // Text1 to Text30: the skin's size and the seven buttons' width, height, x and y.
    std::array<QString, 30> layout;
    WindowStyle windowStyle = WindowStyle::Regular;
    QString author;
    bool useDisplay = false;
    QString displayX, displayY, displayWidth, displayHeight; // Text33, Text34, Text31, Text32
    QString fontFace, fontSize;                              // Text35, Text36
    bool bold = false, italics = false, beveled = false, transparent = false;
    // Text42, Text41, Text39, Text37 (the list) and Text44, Text43 (the playlist window); the
    // design shows "1" in each until a script is loaded.
    std::array<QString, 6> playlist{"1", "1", "1", "1", "1", "1"};

    // The preview box: what the loader or Show Changes gave it.
    QString previewFontName = QStringLiteral("MS Sans Serif");
    int previewFontSize = 8;
    bool previewBold = false, previewItalic = false, previewBorder = false;
    int32_t previewBackColor = 0xFFFFFF;
    int32_t previewForeColor = 0;

    bool operator==(const SkinEditorState&) const = default;
};

} // namespace quillon
