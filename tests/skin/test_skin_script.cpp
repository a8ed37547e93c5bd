/*
 * Tests SkinScript, which parses a skin script of comma-separated fields numbered from 1 and
 * exposes typed accessors over them. Test scripts come from scriptWith, which starts from the
 * numbered fields (field N is "N") and replaces chosen ones, so each expected number traces back
 * to its field. The tests cover fallbacks for fields that are empty, "Nil", malformed or past
 * SkinScript::MaxExtent, and defaults for a short script. They also cover how fromFile reports its
 * status and that it reads a file only as far as the fields reach.
 */
#include "skin/SkinFiles.h"
#include "skin/SkinScript.h"
#include "tests/skin/SkinScriptText.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quillon;
using quillon::test::editorScript;
using quillon::test::numberedFields;

namespace {

// A complete script with the given fields (numbered from 1) replaced.
SkinScript scriptWith(const std::map<int, QByteArray>& changes) {
    QByteArrayList fields = numberedFields();
    for (const auto& [number, text] : changes)
        fields[number - 1] = text;
    return SkinScript::fromText(editorScript(fields));
}

TEST(SkinScriptTest, NumbersAndButtons) {
    // Fields 1 and 2 are the client width and height, and fields 3 to 6 are the Play button's
    // width, height, left and top. "abc", "" and "Nil" give no value, while " 7.5 " reads as 7.5
    // despite its spaces.
    const SkinScript script = scriptWith({{2, "abc"}, {3, ""}, {4, "Nil"}, {5, " 7.5 "}});
    EXPECT_EQ(script.clientWidth(), 1.0f);
    EXPECT_EQ(script.clientHeight(), std::nullopt);
    const SkinButtonPlacement play = script.button(SkinButton::Play);
    EXPECT_EQ(play.width, std::nullopt);
    EXPECT_EQ(play.height, std::nullopt);
    EXPECT_EQ(play.left, 7.5f);
    EXPECT_EQ(play.top, 6.0f);
    // Power's width of 27 and top of 30 place its fields at 27 to 30. Next's left of 13 places its
    // fields at 11 to 14.
    const SkinButtonPlacement power = script.button(SkinButton::Power);
    EXPECT_EQ(power.width, 27.0f);
    EXPECT_EQ(power.top, 30.0f);
    EXPECT_EQ(script.button(SkinButton::Next).left, 13.0f);
    // The display's left is field 34 and its height field 37; the font size is field 39.
    EXPECT_EQ(script.displayLeft(), 34.0f);
    EXPECT_EQ(script.displayHeight(), 37.0f);
    EXPECT_EQ(script.fontSize(), 39.0f);
}

TEST(SkinScriptTest, SwitchesAreOnOnlyForExactlyTrue) {
    struct Case {
        const char* text;
        bool on;
        std::optional<bool> display; // what field 33 makes of the same text
    };
    // The six switch fields are on only for exact "True". Field 33 is read more loosely: "true",
    // "TRUE", " True", "-1" and "1" give true, and "False" and "0" give false. "", "Nil" and "yes"
    // give no value, which showDisplay turns into false.
    const Case cases[] = {
        {"True", true, true},    {"true", false, true}, {"TRUE", false, true},
        {"False", false, false}, {"", false, {}},       {"Nil", false, {}},
        {" True", false, true},  {"-1", false, true},   {"0", false, false},
        {"1", false, true},      {"yes", false, {}},
    };
    const int switches[] = {31, 40, 41, 42, 49, 56};
    for (const Case& c : cases) {
        std::map<int, QByteArray> changes{{33, c.text}};
        for (int field : switches)
            changes[field] = c.text;
        const SkinScript script = scriptWith(changes);
        EXPECT_EQ(script.roundWindow(), c.on) << c.text;
        EXPECT_EQ(script.fontBold(), c.on) << c.text;
        EXPECT_EQ(script.fontItalic(), c.on) << c.text;
        EXPECT_EQ(script.displayBorder(), c.on) << c.text;
        EXPECT_EQ(script.transparentDisplay(), c.on) << c.text;
        EXPECT_EQ(script.shaped(), c.on) << c.text;
        EXPECT_EQ(script.showDisplayValue(), c.display) << c.text;
        EXPECT_EQ(script.showDisplay(), c.display.value_or(false)) << c.text;
    }
}

TEST(SkinScriptTest, AuthorAndFont) {
    EXPECT_EQ(scriptWith({{32, "Jo Smith "}}).author(), "Jo Smith ");
    EXPECT_EQ(scriptWith({{32, ""}}).author(), "");
    // Only the exact "Default" maps to a stock font name. Any other text, even "default" or an
    // empty field, is used as it stands.
    EXPECT_EQ(scriptWith({{38, "Default"}}).fontName(), "MS Sans Serif");
    EXPECT_EQ(scriptWith({{38, "default"}}).fontName(), "default");
    EXPECT_EQ(scriptWith({{38, "DejaVu Sans"}}).fontName(), "DejaVu Sans");
    EXPECT_EQ(scriptWith({{38, ""}}).fontName(), "");
}

TEST(SkinScriptTest, DisplayColoursShareOneTriple) {
    struct Case {
        std::array<const char*, 6> fields; // 43 to 48
        QColor background;
        QColor text;
    };
    // Fields 43 to 45 are the background's red, green and blue, and 46 to 48 the text's. An empty
    // text part takes its default of 192, while "Nil" or a bad value such as "x", 256 or -1 copies
    // the background's part. For example, "Nil" in field 47 gives the background's green.
    const Case cases[] = {
        {{"", "", "", "", "", ""}, QColor(64, 0, 128), QColor(192, 192, 192)},
        {{"1", "2", "3", "4", "5", "6"}, QColor(1, 2, 3), QColor(4, 5, 6)},
        {{"255", "", "0", "", "", ""}, QColor(255, 0, 0), QColor(192, 192, 192)},
        // A bad text component keeps the background's value, a bad background one stays 0.
        {{"10", "20", "30", "x", "256", "-1"}, QColor(10, 20, 30), QColor(10, 20, 30)},
        {{"Nil", "300", "abc", "", "Nil", "7"}, QColor(0, 0, 0), QColor(192, 0, 7)},
        {{"", "", "", "Nil", "Nil", "Nil"}, QColor(64, 0, 128), QColor(64, 0, 128)},
        {{"12.5", " 13 ", "0.4", "1e2", "255.4", "-0.4"}, QColor(12, 13, 0), QColor(100, 255, 0)},
    };
    for (const Case& c : cases) {
        std::map<int, QByteArray> changes;
        for (int i = 0; i < 6; ++i)
            changes[43 + i] = c.fields[i];
        // If all three background parts are empty, the background is (64, 0, 128); otherwise any
        // empty or bad part is 0. Fractions are dropped and exponents are read, so 12.5 gives 12,
        // 0.4 gives 0 and "1e2" gives 100.
        const SkinScript script = scriptWith(changes);
        EXPECT_EQ(script.displayBackground(), c.background) << c.fields[0] << c.fields[3];
        EXPECT_EQ(script.displayTextColour(), c.text) << c.fields[0] << c.fields[3];
    }
}

TEST(SkinScriptTest, PlaylistListAndWindow) {
    // Fields 50 to 53 are the list's width, height, left and top. Empty fields take the defaults
    // 145, 100, 50 and 103, while "Nil" or text such as "wide" gives no value.
    const SkinScript defaults = scriptWith({{50, ""}, {51, ""}, {52, ""}, {53, ""}});
    EXPECT_EQ(defaults.listWidth(), 145.0f);
    EXPECT_EQ(defaults.listHeight(), 100.0f);
    EXPECT_EQ(defaults.listLeft(), 50.0f);
    EXPECT_EQ(defaults.listTop(), 103.0f);
    const SkinScript bad = scriptWith({{50, "Nil"}, {51, "wide"}, {52, "12"}});
    EXPECT_EQ(bad.listWidth(), std::nullopt);
    EXPECT_EQ(bad.listHeight(), std::nullopt);
    EXPECT_EQ(bad.listLeft(), 12.0f);

    struct Case {
        const char* text;
        int16_t number;
        int16_t width;
        int16_t height;
    };
    // Fields 54 and 55 are read from their leading digits after any spaces, so "300px" gives 300
    // and "150.9" gives 150. Empty, "Nil", negative or past 8192 gives 0. The width keeps only
    // numbers above 100 and the height numbers of at least 50; anything else falls back to 245.
    const Case cases[] = {
        {"100", 100, 245, 100},     {"101", 101, 101, 101},
        {"49", 49, 245, 245},       {"50", 50, 245, 50},
        {"80", 80, 245, 80},        {"300px", 300, 300, 300},
        {" 260", 260, 260, 260},    {"", 0, 245, 245},
        {"Nil", 0, 245, 245},       {"-300", 0, 245, 245},
        {"8192", 8192, 8192, 8192}, {"8193", 0, 245, 245}, // no screen shows it
        {"32767", 0, 245, 245},     {"99999", 0, 245, 245},
        {"150.9", 150, 150, 150},
    };
    for (const Case& c : cases) {
        const SkinScript script = scriptWith({{54, c.text}, {55, c.text}});
        EXPECT_EQ(script.playlistWidthNumber(), c.number) << c.text;
        EXPECT_EQ(script.playlistHeightNumber(), c.number) << c.text;
        EXPECT_EQ(script.playlistWidth(), c.width) << c.text;
        EXPECT_EQ(script.playlistHeight(), c.height) << c.text;
    }
}

// A script of only 30 fields, with no line end, leaves field 31 onward missing. Each accessor for
// those fields gives the same default an empty field would, while Power's top in field 30 is still
// read.
TEST(SkinScriptTest, AScriptOfThirtyFieldsTakesTheDefaults) {
    QByteArray text;
    for (const QByteArray& field : numberedFields().mid(0, 30))
        text += field + ',';
    const SkinScript script = SkinScript::fromText(text);
    EXPECT_FALSE(script.roundWindow());
    EXPECT_EQ(script.displayBackground(), QColor(64, 0, 128));
    EXPECT_EQ(script.displayTextColour(), QColor(192, 192, 192));
    EXPECT_EQ(script.listWidth(), 145.0f);
    EXPECT_EQ(script.listHeight(), 100.0f);
    EXPECT_EQ(script.listLeft(), 50.0f);
    EXPECT_EQ(script.listTop(), 103.0f);
    EXPECT_EQ(script.playlistWidth(), 245);
    EXPECT_EQ(script.playlistHeight(), 245);
    EXPECT_FALSE(script.shaped());
    EXPECT_EQ(script.button(SkinButton::Power).top, 30.0f);
}

TEST(SkinScriptTest, FilesAndFolders) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Skins/Mine/vskcd.txt";
    // status starts as Read, so the check shows fromFile itself sets CannotOpen when the folder
    // does not exist.
    SkinScript::FileStatus status = SkinScript::FileStatus::Read;
    EXPECT_FALSE(SkinScript::fromFile(path, &status));
    EXPECT_EQ(status, SkinScript::FileStatus::CannotOpen);

    quillon::test::writeFile(path, editorScript(numberedFields()));
    const std::optional<SkinScript> script = SkinScript::fromFile(path, &status);
    ASSERT_TRUE(script);
    EXPECT_EQ(status, SkinScript::FileStatus::Read);
    EXPECT_EQ(script->field(56), "56");
    // text() returns the script's bytes as Latin-1, line end included.
    EXPECT_EQ(script->text(), QString::fromLatin1(editorScript(numberedFields())));

    EXPECT_EQ(SkinScript::skinFolder(path), dir.path() + "/Skins/Mine");
    // skinFolder always cuts the last 10 characters, the length of "/vskcd.txt", whatever the file
    // is named. "/skins/a/skin.txt" has 17 characters and keeps its first 7, and anything shorter
    // than 10 gives an empty string.
    EXPECT_EQ(SkinScript::skinFolder("/skins/a/skin.txt"), "/skins/") << "10 characters, always";
    EXPECT_EQ(SkinScript::skinFolder("short"), "");
}

TEST(SkinScriptTest, SizesPastWhatAScreenShowsGiveNoValue) {
    const QByteArray max = QByteArray::number(SkinScript::MaxExtent);
    const QByteArray over = QByteArray::number(SkinScript::MaxExtent + 1);
    // Size fields past MaxExtent, or "1e9", give no value and are flagged by sizeTooLarge, while
    // exactly MaxExtent is kept. Positions such as field 5 and the font size in field 39 keep the
    // large number unflagged.
    const SkinScript script = scriptWith({{1, over},
                                          {2, max},
                                          {3, "1e9"},
                                          {4, over},
                                          {5, over}, // a position, not a size
                                          {36, over},
                                          {37, "20000"},
                                          {39, over}, // the font size is no extent
                                          {50, over},
                                          {51, max},
                                          {54, "1000000000"}});
    EXPECT_EQ(script.clientWidth(), std::nullopt);
    EXPECT_EQ(script.clientHeight(), float(SkinScript::MaxExtent));
    EXPECT_EQ(script.button(SkinButton::Play).width, std::nullopt);
    EXPECT_EQ(script.button(SkinButton::Play).height, std::nullopt);
    EXPECT_EQ(script.button(SkinButton::Play).left, float(SkinScript::MaxExtent + 1));
    EXPECT_EQ(script.displayWidth(), std::nullopt);
    EXPECT_EQ(script.displayHeight(), std::nullopt);
    EXPECT_EQ(script.fontSize(), float(SkinScript::MaxExtent + 1));
    EXPECT_EQ(script.listWidth(), std::nullopt);
    EXPECT_EQ(script.listHeight(), float(SkinScript::MaxExtent));
    // Field 54's huge value makes the playlist width fall back to 245, and sizeTooLarge flags it
    // as well.
    EXPECT_EQ(script.playlistWidth(), 245);
    for (const int field : {1, 3, 4, 36, 37, 50, 54})
        EXPECT_TRUE(script.sizeTooLarge(field)) << field;
    for (const int field : {2, 5, 39, 51, 55})
        EXPECT_FALSE(script.sizeTooLarge(field)) << field;
}

// The reader stops where the field reader stops looking, so what it reads is what the whole
// file would give, and a file of any size costs no more than that.
TEST(SkinScriptTest, AScriptFileIsReadOnlyAsFarAsItsFieldsReach) {
    QTemporaryDir dir;
    // Index 31 is field 32, the author, made 600 characters long, and longFirst pads field 1 with
    // 700 spaces. commasAfterTheCut adds commas at byte 520, inside that long author, and the last
    // script is a single 3000-digit field. Each script is padded with 100000 commas. The file read
    // must give the same 56 fields as parsing the whole text, yet keep fewer than 100000
    // characters.
    QByteArrayList longAuthor = numberedFields();
    longAuthor[31] = QByteArray(600, 'A');
    QByteArrayList longFirst = numberedFields();
    longFirst[0] = QByteArray(700, ' ') + "300";
    QByteArray commasAfterTheCut = editorScript(longAuthor);
    commasAfterTheCut.insert(520, ",,x,,");
    const QByteArray scripts[] = {editorScript(numberedFields()), editorScript(longAuthor),
                                  editorScript(longFirst), commasAfterTheCut,
                                  QByteArray(3000, '7')};
    const QString path = dir.path() + "/vskcd.txt";
    for (const QByteArray& text : scripts) {
        const QByteArray padded = text + QByteArray(100000, ',');
        quillon::test::writeFile(path, padded);
        const std::optional<SkinScript> read = SkinScript::fromFile(path);
        ASSERT_TRUE(read);
        const SkinScript whole = SkinScript::fromText(padded);
        for (int field = 1; field <= SkinScript::FieldCount; ++field)
            EXPECT_EQ(read->field(field), whole.field(field)) << field;
        EXPECT_LT(read->text().size(), 100000);
    }

    // A sparse file of a gigabyte reads at once.
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(editorScript(numberedFields()));
    // Resizing to 1 << 30 bytes leaves a sparse gigabyte after the script. Reading it must keep at
    // most 128 KiB of text and still find field 56.
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    const std::optional<SkinScript> read = SkinScript::fromFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->field(56), "56");
    EXPECT_LE(read->text().size(), 128 * 1024);
}

TEST(SkinScriptTest, OnlyARegularFileIsAScript) {
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/vskcd.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO, a character device and a directory are each refused with CannotOpen, just as a
    // missing file is.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        SkinScript::FileStatus status = SkinScript::FileStatus::Read;
        EXPECT_FALSE(SkinScript::fromFile(path, &status)) << path.toStdString();
        EXPECT_EQ(status, SkinScript::FileStatus::CannotOpen) << path.toStdString();
    }
}

TEST(SkinScriptTest, SkinFileNames) {
    // Button bitmap names depend on the button and its state: Next with false gives "for1.bmp",
    // Power with true gives "power2.bmp". There are 17 pristine files, and the default script sits
    // under Skins/Veskor45 in the given folder.
    EXPECT_EQ(SkinFiles::buttonBitmap(SkinButton::Next, false), "for1.bmp");
    EXPECT_EQ(SkinFiles::buttonBitmap(SkinButton::Power, true), "power2.bmp");
    EXPECT_EQ(SkinFiles::pristineFiles().size(), 17);
    EXPECT_EQ(SkinFiles::defaultScriptPath("/opt/q"), "/opt/q/Skins/Veskor45/vskcd.txt");
}

} // namespace
