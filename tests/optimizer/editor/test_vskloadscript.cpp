/*
 * Tests vskloadscript, which parses a skin script's comma-separated fields into a SkinEditorState,
 * and its skinName helper. The script helper builds a 56-field line in which fields are named by
 * their 1-based number, as the loader counts them. The cases cover where each field lands and how
 * the window style is chosen from two fields. They also show how a long author shifts the later
 * fields, the font defaults, how the colour components share bytes, and scripts shorter than 56
 * fields.
 */
#include "optimizer/editor/SkinScriptWriter.h"
#include "optimizer/editor/vskloadscript.h"
#include "tests/support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quillon;
using Style = SkinEditorState::WindowStyle;

namespace {

// A script from its 56 field texts (missing ones empty), each followed by ",".
QString script(std::initializer_list<std::pair<int, QString>> fields) {
    // The layout fields 1 to 30 hold 10 to 39, so their values never equal their field numbers.
    // The 55 commas from join plus the final ",\r\n" give every field its trailing comma and the
    // line its CRLF.
    QStringList texts(56);
    for (int i = 0; i < 30; ++i)
        texts[i] = QString::number(10 + i);
    for (const auto& [field, text] : fields)
        texts[field - 1] = text;
    return texts.join(u',') + QStringLiteral(",\r\n");
}

// The result is the last folder name before the file name. "/vskcd.txt" has only the root before
// it and "0" has no separator, so both give an empty name. The size check rules out any separator
// left in the result.
TEST(vskloadscript, SkinNameIsTheFolderBeforeTheScriptName) {
    EXPECT_EQ(vskloadscript::skinName("/skins/Dark/vskcd.txt"), "Dark");
    EXPECT_EQ(vskloadscript::skinName("Dark/vskcd.txt"), "Dark");
    EXPECT_EQ(vskloadscript::skinName("Dark/vskcd.txt").size(), 4);
    EXPECT_EQ(vskloadscript::skinName("/vskcd.txt"), "");
    EXPECT_EQ(vskloadscript::skinName("0"), "");
    EXPECT_EQ(vskloadscript::skinName("x/vskcd.txt"), "x");
}

TEST(vskloadscript, FieldsLandInTheirControls) {
    // The three back components 1, 2, 3 build 0x030201, so the first component is the lowest byte;
    // the fore components 4, 5, 6 build 0x060504. Field 31 reading "True" gives Round.
    const SkinEditorState s = vskloadscript::load(
        script({{31, "True"}, {32, "Ann Author"}, {33, "True"},  {34, "1"},    {35, "2"},
                {36, "3"},    {37, "4"},          {38, "Serif"}, {39, "12"},   {40, "True"},
                {41, "True"}, {42, "True"},       {43, "1"},     {44, "2"},    {45, "3"},
                {46, "4"},    {47, "5"},          {48, "6"},     {49, "True"}, {50, "50"},
                {51, "51"},   {52, "52"},         {53, "53"},    {54, "54"},   {55, "55"}}));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(s.layout[i], QString::number(10 + i));
    EXPECT_EQ(s.windowStyle, Style::Round);
    EXPECT_EQ(s.author, "Ann Author");
    EXPECT_TRUE(s.useDisplay);
    EXPECT_EQ(QStringList({s.displayX, s.displayY, s.displayWidth, s.displayHeight}),
              QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(s.fontFace, "Serif");
    EXPECT_EQ(s.previewFontName, "Serif");
    EXPECT_EQ(s.previewFontSize, 12);
    EXPECT_TRUE(s.bold && s.previewBold && s.italics && s.previewItalic && s.beveled &&
                s.previewBorder && s.transparent);
    EXPECT_EQ(s.previewBackColor, 0x030201);
    EXPECT_EQ(s.previewForeColor, 0x060504);
    EXPECT_EQ(QStringList(s.playlist.begin(), s.playlist.end()),
              QStringList({"50", "51", "52", "53", "54", "55"}));
}

// The window style group ends with Option3 if field 56 is "True", else Option2 if field 31 is
// "True" (exactly), else Option1.
TEST(vskloadscript, WindowStyleFromFields31And56) {
    const struct {
        QString round, shaped;
        Style expected;
    } cases[] = {
        {"True", "False", Style::Round},       {"true", "False", Style::Regular},
        {"False", "True", Style::Transparent}, {"True", "True", Style::Transparent},
        {"TRUE", "true", Style::Regular},      {"", "", Style::Regular},
    };
    // "true", "TRUE" and an empty field all count as not true, so the comparison is exact. With
    // both flags "True", field 56 wins and the style is Transparent.
    for (const auto& c : cases)
        EXPECT_EQ(vskloadscript::load(script({{31, c.round}, {56, c.shaped}})).windowStyle,
                  c.expected)
            << c.round.toStdString() << "/" << c.shaped.toStdString();
}

// The author box takes 26 characters and the 27th is stepped over, so field 33 starts at the
// 28th and every later field shifts.
TEST(vskloadscript, LongAuthorShiftsTheLaterFields) {
    const QString author = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "abcd"; // 30 characters
    // Once the 27th character is dropped, each later field moves one place back, so displayX gets
    // the "True" written for field 33.
    const SkinEditorState s = vskloadscript::load(script({{32, author}, {33, "True"}}));
    EXPECT_EQ(s.author, author.left(26));
    EXPECT_FALSE(s.useDisplay); // field 33 read "bcd"
    EXPECT_EQ(s.displayX, "True");
}

TEST(vskloadscript, FontFaceAndSize) {
    // The box keeps "12pt", but the preview size reads 12, and a "Default" face previews as "MS
    // Sans Serif". A size with no number, such as "big", previews as 0.
    const SkinEditorState pt = vskloadscript::load(script({{38, "Default"}, {39, "12pt"}}));
    EXPECT_EQ(pt.fontFace, "Default");
    EXPECT_EQ(pt.previewFontName, "MS Sans Serif");
    EXPECT_EQ(pt.fontSize, "12pt");
    EXPECT_EQ(pt.previewFontSize, 12);

    const SkinEditorState empty = vskloadscript::load(script({}));
    EXPECT_EQ(empty.fontFace, "Default");
    EXPECT_EQ(empty.previewFontName, "MS Sans Serif");
    EXPECT_EQ(empty.fontSize, "8");
    EXPECT_EQ(empty.previewFontSize, 8);

    EXPECT_EQ(vskloadscript::load(script({{39, "big"}})).previewFontSize, 0);
}

// One set of three bytes serves both colours.
TEST(vskloadscript, ColourComponents) {
    // All six components feed one shared red, green and blue triple, read in order. A component
    // that is empty, not a number, or outside 0 to 255 leaves its byte as it was. In the fourth
    // case the fore colour takes 40 and 50 and keeps the green 20 from the back colour, giving
    // 0x321428.
    const struct {
        QStringList components; // fields 43 to 48
        int32_t back, fore;
    } cases[] = {
        {{"255", "", "0", "", "", ""}, 0x0000FF, 0x0000FF},
        {{"0", "0", "255", "255", "255", "255"}, 0xFF0000, 0xFFFFFF},
        {{"10", "20", "30", "x", "256", "-1"}, 0x1E140A, 0x1E140A},
        {{"10", "20", "30", "40", "", "50"}, 0x1E140A, 0x321428},
        {{"", "", "", "", "", ""}, 0, 0},
    };
    for (const auto& c : cases) {
        std::initializer_list<std::pair<int, QString>> fields{
            {43, c.components[0]}, {44, c.components[1]}, {45, c.components[2]},
            {46, c.components[3]}, {47, c.components[4]}, {48, c.components[5]}};
        const SkinEditorState s = vskloadscript::load(script(fields));
        EXPECT_EQ(s.previewBackColor, c.back) << c.components.join(',').toStdString();
        EXPECT_EQ(s.previewForeColor, c.fore) << c.components.join(',').toStdString();
    }
}

TEST(vskloadscript, ShortScripts) {
    // Exactly 30 fields: everything after them reads empty.
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QString::number(i);
    // Thirty fields with a trailing comma and no CRLF; the font boxes still get "Default" and "8",
    // and the colours stay 0.
    const SkinEditorState s = vskloadscript::load(thirty.join(u',') + u',');
    EXPECT_EQ(s.layout[29], "30");
    EXPECT_EQ(s.windowStyle, Style::Regular);
    EXPECT_FALSE(s.useDisplay || s.bold || s.italics || s.beveled || s.transparent);
    EXPECT_TRUE(s.author.isEmpty() && s.displayX.isEmpty() && s.displayHeight.isEmpty());
    for (const QString& box : s.playlist)
        EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(s.fontFace, "Default");
    EXPECT_EQ(s.fontSize, "8");
    EXPECT_EQ(s.previewBackColor, 0);
    EXPECT_EQ(s.previewForeColor, 0);

    // A text ending inside the layout fields stops at its end.
    const SkinEditorState cut = vskloadscript::load("220,110,4");
    EXPECT_EQ(cut.layout[0], "220");
    EXPECT_EQ(cut.layout[2], "4");
    EXPECT_EQ(cut.layout[3], "");

    // An empty text leaves the layout boxes empty.
    EXPECT_EQ(vskloadscript::load("").layout[0], "");
}

// A default state's first playlist box holds the design text "1". The load starts from that state,
// and an empty field clears the box instead of keeping that text.
TEST(vskloadscript, PlaylistBoxesLoseTheirDesignText) {
    SkinEditorState design;
    ASSERT_EQ(design.playlist[0], "1");
    const SkinEditorState s = vskloadscript::load(script({{50, ""}, {51, "90"}}), design);
    EXPECT_EQ(s.playlist[0], "");
    EXPECT_EQ(s.playlist[1], "90");
}

} // namespace
