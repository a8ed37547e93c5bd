/*
 * Tests the skin editor's colour splitter, the writer that turns a SkinEditorState into one
 * comma-separated skin script line, and the save of that line to disk. The expected lines spell
 * out the field order that vskloadscript::load reads, and the round-trip tests check that
 * load(scriptText(s)) gives back s. The SaveScript tests work in a fresh temporary folder and make
 * writes fail through folder permissions, a read-only file or a lowered file-size limit. Each
 * failure case checks that the old script stays whole and that no extra file is left beside it.
 */
#include "optimizer/editor/SkinScriptWriter.h"
#include "optimizer/editor/rgb.h"
#include "optimizer/editor/vskloadscript.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace quillon;
using quillon::test::buildProgramFolder;
using quillon::test::readFile;
using quillon::test::writeFile;
using Style = SkinEditorState::WindowStyle;

namespace {

// Red is the lowest byte, green the next and blue the third, so 0x8000FF splits into 255, 0, 128
// and the top byte of 0x7F123456 is dropped. For -256, dividing by 256 gives -1, whose low byte is
// 255 for green, while a further division by 256 gives 0 for blue.
TEST(rgb, SplitsAColourValue) {
    const struct {
        int32_t color;
        uint8_t red, green, blue;
    } cases[] = {
        {0, 0, 0, 0},
        {0xFF0000, 0, 0, 255},
        {0x8000FF, 255, 0, 128},
        {0x123456, 0x56, 0x34, 0x12},
        {0x7F123456, 0x56, 0x34, 0x12},
        // Division truncates toward zero: -1 / 256 is 0.
        {-1, 255, 0, 0},
        {-256, 0, 255, 0},
    };
    rgb parts;
    // A fresh rgb reads all three parts as zero before any setColor.
    EXPECT_EQ(parts.Red() + parts.Green() + parts.Blue(), 0);
    for (const auto& c : cases) {
        parts.setColor(c.color);
        EXPECT_EQ(parts.Red(), c.red) << c.color;
        EXPECT_EQ(parts.Green(), c.green) << c.color;
        EXPECT_EQ(parts.Blue(), c.blue) << c.color;
    }
}

// Every field gets its own value so the whole expected line of FieldsInTheLoadersOrder can be
// written out. The layout fields hold "1" to "30". Back colour 0xFF0000 is written as the
// components 0,0,255, and fore colour 0x00FF80 as 128,255,0.
SkinEditorState sampleState() {
    SkinEditorState s;
    for (int i = 0; i < 30; ++i)
        s.layout[i] = QString::number(i + 1);
    s.author = "Ann";
    s.useDisplay = true;
    s.displayX = "5";
    s.displayY = "6";
    s.displayWidth = "70";
    s.displayHeight = "15";
    s.fontFace = "Serif";
    s.fontSize = "9";
    s.bold = true;
    s.previewBackColor = 0xFF0000; // pure blue
    s.previewForeColor = 0x00FF80;
    s.playlist = {"a", "b", "c", "d", "e", "f"};
    return s;
}

// The 30 layout fields of sampleState, each followed by a comma.
const QString kLayout = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,"
                        "28,29,30,";

// Field 31 reads "True" only for Round, and field 56, the last, only for Transparent, while
// Regular writes "False" in both. The order between them runs: author, the display flag, its x, y,
// width and height, font face and size, bold, italics and beveled. Then come three back and three
// fore colour components, the transparent flag and the six playlist boxes.
TEST(SkinScriptWriter, FieldsInTheLoadersOrder) {
    const struct {
        Style style;
        QString round, shaped;
    } styles[] = {{Style::Regular, "False", "False"},
                  {Style::Round, "True", "False"},
                  {Style::Transparent, "False", "True"}};
    for (const auto& c : styles) {
        SkinEditorState s = sampleState();
        s.windowStyle = c.style;
        EXPECT_EQ(SkinScriptWriter::scriptText(s),
                  kLayout + c.round +
                      ",Ann,True,5,6,70,15,Serif,9,True,False,False,0,0,255,128,255,0,"
                      "False,a,b,c,d,e,f," +
                      c.shaped + ",");
    }
}

TEST(SkinScriptWriter, EmptyFontBoxesBecomeDefaultAnd36) {
    // Loaded empty, the boxes hold the loader's "Default" and "8", and those are saved.
    SkinEditorState loaded = vskloadscript::load(QString(30, u','));
    SkinScriptWriter::fillEmptyFontBoxes(loaded);
    // Field n sits at index n-1 of the split, so indices 37 and 38 are the font face and size.
    EXPECT_EQ(SkinScriptWriter::scriptText(loaded).split(u',').mid(37, 2),
              QStringList({"Default", "8"}));

    // Only boxes that are really empty are filled: the face becomes "Default" and the size "36",
    // while a size that already holds "8" is kept.
    SkinEditorState s = sampleState();
    s.fontFace.clear();
    s.fontSize.clear();
    SkinScriptWriter::fillEmptyFontBoxes(s);
    EXPECT_EQ(s.fontFace, "Default");
    EXPECT_EQ(s.fontSize, "36");
    s.fontSize = "8";
    SkinScriptWriter::fillEmptyFontBoxes(s);
    EXPECT_EQ(s.fontSize, "8");
}

// What the editor writes, within the boxes' limits, loads back into the same controls.
TEST(SkinScriptWriter, SavedStateLoadsBack) {
    // State equality also compares the preview fields, so they are set to what the loader derives
    // from fontFace, fontSize and bold. The 26-character author and face sit at the author box's
    // limit. The appended CRLF is the line end a saved file carries.
    for (const Style style : {Style::Regular, Style::Round, Style::Transparent}) {
        SkinEditorState s = sampleState();
        s.windowStyle = style;
        s.author = QString(26, u'x');
        s.fontFace = QString(26, u'F');
        s.playlist = {"1234", "", "9", "99", "245", "250"};
        s.previewFontName = s.fontFace;
        s.previewFontSize = 9;
        s.previewBold = true;
        EXPECT_EQ(vskloadscript::load(SkinScriptWriter::scriptText(s) + "\r\n"), s);
    }
}

// Lowers the largest file this process may write, for the life of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit fails instead of ending the test process.
        // Only the soft limit is lowered.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // The limit in force before the object, put back by the destructor.
    rlimit m_old{};
};

class SaveScriptTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/vskcd.txt"; }
};

// The old text is longer than the new one, so the exact match shows that no tail of the old script
// survives.
TEST_F(SaveScriptTest, WritesTheLineWithCrLfAndReplacesTheOldScript) {
    writeFile(path(), "an old and much longer script text,\r\n");
    EXPECT_EQ(SkinScriptWriter::SaveScript(path(), "a,b,"), std::nullopt);
    EXPECT_EQ(readFile(path()), "a,b,\r\n");
    // Twice gives the same file.
    EXPECT_EQ(SkinScriptWriter::SaveScript(path(), "a,b,"), std::nullopt);
    EXPECT_EQ(readFile(path()), "a,b,\r\n");
    // Saving leaves nothing beside the script.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vskcd.txt"});
}

// A write that cannot happen leaves the old script whole and says why.
TEST_F(SaveScriptTest, RefusedWriteKeepsTheOldScript) {
    // Root is not bound by permission bits, so the refused write would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const QByteArray old = "old,script,\r\n";
    writeFile(path(), old);
    // Taking write permission from the folder stops entries from being created or renamed in it.
    // The script file itself stays writable.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const std::optional<QString> error = SkinScriptWriter::SaveScript(path(), "new,");
    // Permissions are restored before the asserts, so a failed ASSERT cannot leave a folder that
    // QTemporaryDir fails to remove.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(path()));
    EXPECT_EQ(readFile(path()), old);
}

// A disk that fills up mid-write: the file size limit stops the write as a full disk would,
// whoever runs the test.
TEST_F(SaveScriptTest, FullDiskKeepsTheOldScript) {
    const QByteArray old = "old,script,\r\n";
    writeFile(path(), old);
    // 4096 characters against a 16-byte limit: at most the first 16 bytes can be written before
    // the write fails.
    const QString longer(4096, u'x');
    std::optional<QString> error;
    {
        FileSizeLimit limit(16);
        error = SkinScriptWriter::SaveScript(path(), longer);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(readFile(path()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vskcd.txt"});
}

TEST_F(SaveScriptTest, ReadOnlyScriptIsLeftAlone) {
    const QByteArray old = "old,script,\r\n";
    writeFile(path(), old);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));
    const std::optional<QString> error = SkinScriptWriter::SaveScript(path(), "new,");
    // The result is checked only for non-root users, since root can write a read-only file.
    if (geteuid() != 0) {
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(readFile(path()), old);
    }
}

TEST_F(SaveScriptTest, MissingFolderIsAnError) {
    // A path whose folder does not exist makes the save return an error.
    EXPECT_TRUE(SkinScriptWriter::SaveScript(dir.path() + "/gone/vskcd.txt", "x,").has_value());
}

// Every shipped skin goes through the editor unchanged.
TEST(SkinScriptWriter, ShippedSkinsLoadAndSaveByteForByte) {
    // Latin-1 is used both ways, so each byte maps to one character and back. fillEmptyFontBoxes
    // runs as the editor does before saving, and the CRLF the writer leaves out of scriptText is
    // added for the comparison.
    for (const QString name : {"Veskor45", "Orbit", "Pebble"}) {
        const QByteArray bytes = readFile(buildProgramFolder() + "/Skins/" + name + "/vskcd.txt");
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        SkinEditorState s = vskloadscript::load(QString::fromLatin1(bytes));
        SkinScriptWriter::fillEmptyFontBoxes(s);
        EXPECT_EQ(SkinScriptWriter::scriptText(s).toLatin1() + "\r\n", bytes) << name.toStdString();
    }
}

} // namespace
