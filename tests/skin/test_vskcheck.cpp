/*
 * Runs the built vskcheck program as a child process and checks its exit code and printed text in
 * three modes. With --fields it prints a script's 56 fields one to a line; with a skin folder it
 * reports errors and warnings about that folder; with --region it writes the shape that a bitmap's
 * key colour cuts. Each skin test works on a SkinCopy, a temporary copy of the built default skin
 * that one case spoils before the run. regionPixels turns a written region file back into a pixel
 * set, so the set can be compared with pixels counted directly from the bitmap.
 */
#include "skin/SkinFiles.h"
#include "tests/skin/SkinScriptText.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quillon;
using quillon::test::buildProgramFolder;
using quillon::test::editorScript;
using quillon::test::numberedFields;
using quillon::test::readFile;
using quillon::test::writeFile;

namespace {

// What one run of vskcheck left behind. When the run did not end normally, exitCode stays -1 and
// both outputs stay empty.
struct CheckRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts vskcheck from the build's program folder and waits up to 30 seconds. A timeout or a crash
// records a test failure and returns the empty run, so the caller's exit code check then fails
// against -1.
CheckRun vskcheck(const QStringList& arguments) {
    QProcess process;
    process.start(buildProgramFolder() + "/vskcheck", arguments);
    CheckRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "vskcheck did not end normally";
        return run;
    }
    // Both streams are read only after the process has ended. They stay raw bytes, so Latin-1 text
    // and line breaks reach the comparisons byte for byte.
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A copy of the default skin to spoil.
class SkinCopy {
public:
    // Copies only the files that SkinFiles::pristineFiles names. QFile::copy failures are not
    // checked here.
    SkinCopy() {
        const QString from = buildProgramFolder() + "/Skins/Veskor45";
        for (const QString& name : SkinFiles::pristineFiles())
            QFile::copy(from + '/' + name, path(name));
    }
    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.path() + '/' + name; }
    // Rewrites vskcd.txt with the given 1-based field numbers replaced. Splitting on commas and
    // keeping the first 56 pieces drops whatever follows the last comma, such as the editor's line
    // break. editorScript then writes the fields back in the editor's layout.
    void setFields(const std::map<int, QByteArray>& changes) const {
        QByteArrayList fields = readFile(path("vskcd.txt")).split(',').mid(0, 56);
        for (const auto& [number, text] : changes)
            fields[number - 1] = text;
        writeFile(path("vskcd.txt"), editorScript(fields));
    }

private:
    // Owns the copy: the folder and everything in it are removed when the SkinCopy is destroyed.
    QTemporaryDir m_dir;
};

// Each case writes a script to a fresh folder and compares the --fields output with 56 expected
// lines, joined by newlines with one more newline at the end. Backslashes and line breaks inside a
// field are printed escaped: "a\b" prints as "a\\b" and "\r\nc" prints as "\r\nc" in escaped form.
TEST(VskcheckTest, FieldsAreOneALineAsThePlayerReadsThem) {
    struct Case {
        const char* name;
        QByteArray script;
        std::map<int, QByteArray> lines; // the lines that are not simply empty
    };
    // Field 32 becomes 600 characters long, so every later field starts beyond position 500. These
    // fields are checked after the table.
    QByteArray longAuthor = editorScript(numberedFields());
    longAuthor.replace(",32,", "," + QByteArray(600, 'A') + ",");
    // Chopping three bytes removes the last comma and the editor's "\r\n" behind it.
    QByteArray noLastComma = editorScript(numberedFields());
    noLastComma.chop(3);
    const Case cases[] = {
        {"editor output", editorScript(numberedFields()), {}},
        {"no last comma", noLastComma, {}},
        {"breaks and backslashes",
         "a\\b,\r\nc,d\n,\r,",
         {{1, "a\\\\b"}, {2, "\\r\\nc"}, {3, "d\\n"}, {4, "\\r"}}},
        {"no comma", "just text\r\n", {{1, "just text\\r\\n"}}},
        {"empty", "", {}},
        {"latin-1", "M\xfcller,", {{1, "M\xfcller"}}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        writeFile(dir.path() + "/vskcd.txt", c.script);
        const CheckRun run = vskcheck({"--fields", dir.path() + "/vskcd.txt"});
        EXPECT_EQ(run.exitCode, 0) << c.name;
        QByteArrayList expected;
        for (int i = 1; i <= 56; ++i)
            expected << (c.lines.count(i) ? c.lines.at(i) : QByteArray());
        // Both editor scripts begin with "1,", so their expected lines are the numbered fields
        // themselves rather than the empty lines the table gives.
        if (c.script.startsWith("1,"))
            expected = numberedFields();
        EXPECT_EQ(run.out, expected.join('\n') + '\n') << c.name;
    }

    QTemporaryDir dir;
    writeFile(dir.path() + "/vskcd.txt", longAuthor);
    // Splitting on '\n' gives 57 pieces: the 56 lines and an empty piece behind the final newline.
    const QByteArrayList lines = vskcheck({"--fields", dir.path() + "/vskcd.txt"}).out.split('\n');
    ASSERT_EQ(lines.size(), 57);
    // Fields 1 to 31 stand before the long field and read unchanged, while field 32 itself comes
    // out as Nil.
    EXPECT_EQ(lines.mid(0, 31), numberedFields().mid(0, 31));
    EXPECT_EQ(lines[31], "Nil");
    for (int i = 32; i < 56; ++i)
        EXPECT_TRUE(lines[i] == "Nil" || lines[i].isEmpty()) << i;
}

// Exit code 1 means a named file could not be used. Exit code 2 means a command line vskcheck does
// not accept: no arguments, --fields without a path, or an unknown option.
TEST(VskcheckTest, ExitCodes) {
    QTemporaryDir dir;
    // In --fields mode the failure goes to standard error.
    const CheckRun missingScript = vskcheck({"--fields", dir.path() + "/none.txt"});
    EXPECT_EQ(missingScript.exitCode, 1);
    EXPECT_TRUE(missingScript.err.contains("cannot be opened")) << missingScript.err.data();
    EXPECT_EQ(vskcheck({}).exitCode, 2);
    EXPECT_EQ(vskcheck({"--fields"}).exitCode, 2);
    EXPECT_EQ(vskcheck({"--bogus", "x"}).exitCode, 2);

    // A folder that does not exist is not a usage error. Its report still goes to standard output
    // and says the player would fall back to the default skin.
    const CheckRun missingFolder = vskcheck({dir.path() + "/NoSkin"});
    EXPECT_EQ(missingFolder.exitCode, 1);
    EXPECT_TRUE(missingFolder.out.contains("vskcd.txt cannot be opened"))
        << missingFolder.out.data();
    EXPECT_TRUE(missingFolder.out.contains("fall back to the default skin"));
}

// Each case spoils one thing in a fresh copy of the default skin and checks the exit code and one
// remark in the report. A missing skin.bmp, play1.bmp or for1.bmp is an error with exit 1. A
// missing stop2.bmp or playlist.bmp is only a warning with exit 0.
TEST(VskcheckTest, WhatMakesThePlayerFallBack) {
    struct Case {
        const char* name;
        std::function<void(const SkinCopy&)> spoil;
        int exitCode;
        const char* remark;
    };
    const Case cases[] = {
        {"intact", [](const SkinCopy&) {}, 0, "The skin is fine."},
        {"no skin.bmp", [](const SkinCopy& s) { QFile::remove(s.path("skin.bmp")); }, 1,
         "error: skin.bmp is missing"},
        {"broken play1.bmp", [](const SkinCopy& s) { writeFile(s.path("play1.bmp"), "BMnot"); }, 1,
         "error: play1.bmp cannot be read"},
        {"no for1.bmp", [](const SkinCopy& s) { QFile::remove(s.path("for1.bmp")); }, 1,
         "error: for1.bmp is missing"},
        {"no stop2.bmp", [](const SkinCopy& s) { QFile::remove(s.path("stop2.bmp")); }, 0,
         "warning: stop2.bmp is missing"},
        {"no playlist.bmp", [](const SkinCopy& s) { QFile::remove(s.path("playlist.bmp")); }, 0,
         "warning: playlist.bmp is missing; the default skin's is used"},
        {"PNG as skin.bmp",
         [](const SkinCopy& s) {
             // The PNG has the skin bitmap's own 310 x 116 size, so only its format can make it
             // fail.
             QImage png(310, 116, QImage::Format_RGB32);
             png.fill(Qt::darkGray);
             QFile::remove(s.path("skin.bmp"));
             png.save(s.path("skin.bmp"), "PNG");
         },
         1, "error: skin.bmp cannot be read: it is not a Windows bitmap (it is a png file)"},
        {"bitmap larger than a screen",
         [](const SkinCopy& s) {
             // A width of 9000 passes the 8192 that the Warnings test names as a screen's size.
             // Two rows keep the file small.
             QImage wide(9000, 2, QImage::Format_RGB888);
             wide.fill(Qt::gray);
             wide.save(s.path("play1.bmp"), "BMP");
         },
         1, "error: play1.bmp cannot be read: it is 9000 x 2, larger than a screen can show"},
        {"script is a FIFO",
         [](const SkinCopy& s) {
             // A FIFO in place of the script must come out as not openable rather than stall the
             // run. vskcheck() gives up after 30 seconds.
             QFile::remove(s.path("vskcd.txt"));
             ::mkfifo(QFile::encodeName(s.path("vskcd.txt")).constData(), 0600);
         },
         1, "vskcd.txt cannot be opened"},
        {"script is a folder",
         [](const SkinCopy& s) {
             // A folder in place of the script; only the "error: " prefix is checked.
             QFile::remove(s.path("vskcd.txt"));
             QDir().mkpath(s.path("vskcd.txt"));
         },
         1, "error: "},
    };
    // Every case gets its own copy, so no spoiling carries over into the next case.
    for (const Case& c : cases) {
        SkinCopy skin;
        c.spoil(skin);
        const CheckRun run = vskcheck({skin.folder()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.out.data();
        EXPECT_TRUE(run.out.contains(c.remark)) << c.name << "\n" << run.out.data();
    }
}

// Each case changes some fields in a copy of the default skin. Every case is only a warning, so
// the exit code stays 0. For example, Play at x 300 with width 40 ends at 340, past the main
// window's 310. The display at x 200 with width 206 ends at 406. A value of 1e12 is still read as
// a number and printed as 1e+12.
TEST(VskcheckTest, Warnings) {
    struct Case {
        const char* name;
        std::map<int, QByteArray> fields;
        const char* warning;
    };
    const Case cases[] = {
        {"main window size",
         {{1, "300"}},
         "skin.bmp is 310 x 116 but the main window is 300 x 116"},
        {"button size", {{3, "41"}}, "play1.bmp is 40 x 30 but its button is 41 x 30"},
        {"playlist size",
         {{55, "240"}},
         "playlist.bmp is 260 x 232 but the playlist window is 260 x 240"},
        {"small playlist", {{54, "100"}}, "field 54 is below 101; the playlist window is 245 wide"},
        {"colour", {{46, "300"}}, "field 46 (Display text red) \"300\" is not a colour component"},
        {"number", {{36, "wide"}}, "field 36 (Display width) \"wide\" is not a number"},
        {"display switch", {{33, "yes"}}, "field 33 is not True, False or a number"},
        {"position 500", {{32, QByteArray(500, 'A')}}, "field 32 reaches position 500"},
        {"button outside",
         {{5, "300"}},
         "Play button at 300, 74 (40 x 30) reaches outside the main window (310 x 116)"},
        {"button far outside",
         {{5, "1e12"}},
         "Play button at 1e+12, 74 (40 x 30) reaches outside the main window (310 x 116)"},
        {"display outside",
         {{34, "200"}},
         "The display at 200, 26 (206 x 46) reaches outside the main window (310 x 116)"},
        {"huge window",
         {{1, "1000000000"}},
         "field 1 (Main window width) \"1000000000\" is larger than a screen can show (8192); "
         "the player will not honour it"},
        {"huge playlist",
         {{55, "20000"}},
         "field 55 (Playlist window height) \"20000\" is larger than a screen can show"},
    };
    for (const Case& c : cases) {
        SkinCopy skin;
        skin.setFields(c.fields);
        const CheckRun run = vskcheck({skin.folder()});
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.out.contains(QByteArray("warning: ") + c.warning)) << c.name << "\n"
                                                                           << run.out.data();
    }
}

// A dark grey skin.bmp without one pixel of the key colour, while the default script's field 56
// still shapes the windows. The untouched playlist.bmp must raise no such warning.
TEST(VskcheckTest, ShapingWithoutTheKeyColour) {
    SkinCopy skin;
    QImage plain(310, 116, QImage::Format_RGB888);
    plain.fill(Qt::darkGray);
    ASSERT_TRUE(plain.save(skin.path("skin.bmp"), "BMP"));
    const CheckRun run = vskcheck({skin.folder()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("warning: field 56 shapes the windows but skin.bmp has no pixel "
                                 "of the key colour"))
        << run.out.data();
    EXPECT_FALSE(run.out.contains("but playlist.bmp has no pixel"));
}

// Each report line shows the field number, its name, the raw text in quotes and the value the
// player uses, with the reason in brackets. Here an empty field 43 gives 64, field 54 of 100 gives
// 245, field 55 of 20000 also gives 245, and field 50 of 9000 stays unchanged.
TEST(VskcheckTest, TheReportShowsEachFieldAndItsValue) {
    SkinCopy skin;
    skin.setFields(
        {{43, ""}, {46, "x"}, {38, "Default"}, {54, "100"}, {55, "20000"}, {50, "9000"}});
    const QString report = QString::fromUtf8(vskcheck({skin.folder()}).out);
    EXPECT_TRUE(report.contains("43  Display background red           \"\" -> 64 (empty: default)"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("\"x\" -> 64 (not 0 to 255: the background's value)"));
    EXPECT_TRUE(report.contains("\"Default\" -> \"MS Sans Serif\""));
    EXPECT_TRUE(report.contains("\"100\" -> 245 (100 is below 101)"));
    EXPECT_TRUE(report.contains("\"20000\" -> 245 (larger than a screen can show)"));
    EXPECT_TRUE(report.contains("\"9000\" -> unchanged (larger than a screen can show)"));
    // The report also lists each bitmap with its width and height.
    EXPECT_TRUE(report.contains("  skin.bmp      310 x 116"));
}

// The pixels a region data file covers: its rectangles, 16 bytes each behind a 32-byte header.
QSet<QPair<int, int>> regionPixels(const QByteArray& data) {
    // Data shorter than the header gives an empty set without any check. Otherwise the header's
    // words are read as little-endian 32-bit values: word 0 is the header size 32, word 4 must be
    // 1, and word 8 is the rectangle count.
    QSet<QPair<int, int>> pixels;
    if (data.size() < 32)
        return pixels;
    const auto word = [&](int offset) {
        return qFromLittleEndian<qint32>(data.constData() + offset);
    };
    EXPECT_EQ(word(0), 32);
    EXPECT_EQ(word(4), 1);
    // A file whose size does not match its rectangle count fails here.
    EXPECT_EQ(data.size(), 32 + 16 * word(8));
    for (int i = 0; i < word(8); ++i) {
        const int at = 32 + 16 * i;
        // Each rectangle holds left, top, right and bottom, with right and bottom exclusive. For
        // example, 0, 0, 2, 1 covers only (0,0) and (1,0).
        for (int y = word(at + 4); y < word(at + 12); ++y)
            for (int x = word(at); x < word(at + 8); ++x)
                pixels.insert({x, y});
    }
    return pixels;
}

// A 5 x 4 picture with five pixels in the key colour 255, 0, 128, so 20 - 5 = 15 pixels are kept.
// The pixel at (3,3) differs by one step of blue and stays, which shows the match is exact.
TEST(VskcheckTest, RegionIsTheShapeTheKeyColourCuts) {
    QTemporaryDir dir;
    QImage picture(5, 4, QImage::Format_RGB888);
    picture.fill(QColor(10, 20, 30));
    const QList<QPoint> cut{{0, 0}, {1, 0}, {4, 1}, {4, 2}, {2, 3}};
    for (const QPoint& p : cut)
        picture.setPixelColor(p, QColor(255, 0, 128));
    picture.setPixelColor(3, 3, QColor(255, 0, 127)); // no tolerance: this one stays
    ASSERT_TRUE(picture.save(dir.path() + "/shape.bmp", "BMP"));

    const CheckRun run =
        vskcheck({"--region", dir.path() + "/shape.bmp", dir.path() + "/shape.rgn"});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_TRUE(run.out.contains("15 of 5 x 4 pixels kept")) << run.out.data();
    QSet<QPair<int, int>> expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (!cut.contains(QPoint(x, y)))
                expected.insert({x, y});
    EXPECT_EQ(regionPixels(readFile(dir.path() + "/shape.rgn")), expected);
}

// The expected set is every pixel of the default skin whose colour is not exactly the key colour,
// read directly with QImage.
TEST(VskcheckTest, RegionOfTheDefaultSkin) {
    QTemporaryDir dir;
    const QString bitmap = buildProgramFolder() + "/Skins/Veskor45/skin.bmp";
    EXPECT_EQ(vskcheck({"--region", bitmap, dir.path() + "/skin.rgn"}).exitCode, 0);
    const QImage image(bitmap);
    QSet<QPair<int, int>> expected;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(255, 0, 128))
                expected.insert({x, y});
    EXPECT_EQ(regionPixels(readFile(dir.path() + "/skin.rgn")), expected);
}

// A missing bitmap is reported on standard error and leaves no region file behind.
TEST(VskcheckTest, RegionFailures) {
    QTemporaryDir dir;
    const CheckRun missing =
        vskcheck({"--region", dir.path() + "/none.bmp", dir.path() + "/x.rgn"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.bmp is missing")) << missing.err.data();
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.rgn"));

    // The region is cut only from what the player itself would load.
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::gray);
    ASSERT_TRUE(png.save(dir.path() + "/png.bmp", "PNG"));
    // A PNG under a .bmp name is refused even though QImage could read it.
    const CheckRun notBitmap =
        vskcheck({"--region", dir.path() + "/png.bmp", dir.path() + "/x.rgn"});
    EXPECT_EQ(notBitmap.exitCode, 1);
    EXPECT_TRUE(notBitmap.err.contains("cannot be read: it is not a Windows bitmap"))
        << notBitmap.err.data();

    const QString bitmap = buildProgramFolder() + "/Skins/Veskor45/skin.bmp";
    // The bitmap itself is fine; the output path lies in a folder that does not exist.
    const CheckRun unwritable = vskcheck({"--region", bitmap, dir.path() + "/no/such/x.rgn"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains("cannot be saved")) << unwritable.err.data();
    // --region with a bitmap but no output path is a usage error.
    EXPECT_EQ(vskcheck({"--region", bitmap}).exitCode, 2);
}

} // namespace
