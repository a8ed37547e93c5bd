#include "skin/SkinScript.h"
#include "skin/SkinScriptReader.h"
#include "tests/skin/SkinScriptText.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::editorScript;
using quillon::test::numberedFields;

namespace {

QStringList fieldsOf(const QByteArray& text) {
    const SkinScript script = SkinScript::fromText(text);
    QStringList fields;
    for (int i = 1; i <= SkinScript::FieldCount; ++i)
        fields << script.field(i);
    return fields;
}

// Fields 1..n of the expectation given, the rest empty.
QStringList padded(QStringList fields) {
    while (fields.size() < SkinScript::FieldCount)
        fields << QString();
    return fields;
}

QStringList numbered() {
    QStringList fields;
    for (const QByteArray& field : numberedFields())
        fields << QString::fromLatin1(field);
    return fields;
}

TEST(SkinScriptReaderTest, EditorOutputReadsAsItsFieldsWithoutTheLineBreak) {
    EXPECT_EQ(fieldsOf(editorScript(numberedFields())), numbered());
}

TEST(SkinScriptReaderTest, TheEndOfTheScriptEndsAFieldLikeItsComma) {
    QByteArray text = editorScript(numberedFields());
    text.chop(3); // ",\r\n"
    EXPECT_EQ(fieldsOf(text), numbered()) << "a last field without its comma reads whole";
    EXPECT_EQ(fieldsOf("12,34"), padded({"12", "34"}));
    EXPECT_EQ(fieldsOf(""), padded({}));
    EXPECT_EQ(fieldsOf("no comma at all"), padded({"no comma at all"}));
    EXPECT_EQ(fieldsOf(",,,"), padded({}));
}

TEST(SkinScriptReaderTest, BlanksAndLineBreaksBelongToTheirField) {
    EXPECT_EQ(fieldsOf("1, 2,3\r\n,\n4,"), padded({"1", " 2", "3\r\n", "\n4"}));
    EXPECT_EQ(fieldsOf(editorScript(numberedFields().mid(0, 30))),
              padded(numbered().mid(0, 30) << "\r\n"))
        << "a short script's line break becomes the field behind its last comma";
}

TEST(SkinScriptReaderTest, FieldTextMustEndBeforePosition500) {
    // Fields 2 and 3 placed so that field 2's text ends on the position given.
    struct Case {
        qsizetype lastTextPosition;
        QString field2;
        QString field3;
    };
    const Case cases[] = {
        {497, "", "x"},      // field 3's "x" stands on 499
        {498, "", "Nil"},    // comma on 499; field 3's "x" stands on 500
        {499, "", "Nil"},    // comma on 500, the last one a field may use
        {500, "Nil", "Nil"}, // the reader stops on the comma behind and steps over it
        {501, "Nil", ""},    // the reader stops on text and lands on the comma behind it
    };
    for (const Case& c : cases) {
        const QByteArray first(10, 'a');
        const QByteArray second(c.lastTextPosition - first.size(), 'b');
        const QByteArray text = first + ',' + second + ",x,y,";
        const SkinScript script = SkinScript::fromText(text);
        const QString field2 = c.field2.isEmpty() ? QString::fromLatin1(second) : c.field2;
        EXPECT_EQ(script.field(2), field2) << c.lastTextPosition;
        EXPECT_EQ(script.fieldCut(2), c.field2 == "Nil") << c.lastTextPosition;
        EXPECT_EQ(script.field(3), c.field3) << c.lastTextPosition;
    }
}

TEST(SkinScriptReaderTest, AfterNilTheReaderNoLongerLandsOnCommas) {
    // 600 characters of author text in field 32; the reader stops one past position 500 and
    // from there takes two positions per "Nil" field and one per empty field.
    QByteArrayList fields = numberedFields();
    fields[31] = QByteArray(600, 'A');
    const SkinScript script = SkinScript::fromText(editorScript(fields));
    EXPECT_EQ(script.author(), "Nil");
    EXPECT_TRUE(script.fieldCut(32));
    for (int i = 33; i <= 56; ++i)
        EXPECT_TRUE(script.field(i) == "Nil" || script.field(i).isEmpty()) << i;
    EXPECT_FALSE(script.shaped());
    EXPECT_EQ(script.playlistWidth(), 245);
}

TEST(SkinScriptReaderTest, TheFirstFieldHasNoLimit) {
    const QByteArray first(700, '7');
    const SkinScript script = SkinScript::fromText(first + ",2,3,");
    EXPECT_EQ(script.field(1), QString::fromLatin1(first));
    EXPECT_FALSE(script.fieldCut(1));
    EXPECT_EQ(script.field(2), "Nil") << "every later field starts beyond position 500";
}

TEST(SkinScriptReaderTest, ALongScriptWithoutItsLastCommaStillReadsItsLastField) {
    // Field 56 "True" on positions 496 to 499, the script ending right behind it.
    QByteArrayList fields = numberedFields();
    fields[55] = "True";
    QByteArray text = editorScript(fields);
    text.chop(3);
    fields[31] = QByteArray(500 - text.size() + fields[31].size(), 'A');
    text = editorScript(fields);
    text.chop(3);
    ASSERT_EQ(text.size(), 500);
    const SkinScript script = SkinScript::fromText(text);
    EXPECT_EQ(script.field(56), "True");
    EXPECT_TRUE(script.shaped());
}

TEST(SkinScriptReaderTest, ReaderStateFollowsTheCommas) {
    SkinScriptReader reader(QStringLiteral("ab,,c"));
    EXPECT_EQ(reader.ScriptChars(0), "a");
    EXPECT_EQ(reader.ScriptChars(5), "") << "the position behind the last character is empty";
    reader.FirstSkinField();
    EXPECT_EQ(reader.CurrentField(), "ab");
    EXPECT_EQ(reader.ScriptPos(), 2);
    reader.NextSkinField();
    EXPECT_EQ(reader.CurrentField(), "");
    EXPECT_EQ(reader.ScriptPos(), 3);
    reader.NextSkinField();
    EXPECT_EQ(reader.CurrentField(), "c");
    reader.NextSkinField();
    EXPECT_EQ(reader.CurrentField(), "");
}

TEST(SkinScriptReaderTest, EveryByteIsOneCharacter) {
    const SkinScript script = SkinScript::fromText("1,2,M\xfcller \xe9,");
    EXPECT_EQ(script.field(3), QString::fromUtf8("Müller é"));
}

} // namespace
