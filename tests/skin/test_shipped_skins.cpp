/*
 * Checks the skins shipped in the build's program folder. Each must pass the vskcheck tool without
 * errors or warnings, its bitmaps must be uncompressed 24-bit Windows bitmaps, and its script must
 * have the editor's layout. The generator tool must also reproduce every file byte for byte. The
 * pristine copy in the program folder root must match the installed Veskor45 skin in both content
 * and file list. Helpers build all paths from buildProgramFolder, and the pixel counters compare
 * against skinKeyColour to check how the shaped skins' images are cut out.
 */
#include "skin/SkinFiles.h"
#include "skin/SkinKeyColour.h"
#include "skin/SkinScript.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::buildProgramFolder;
using quillon::test::readFile;
using quillon::test::runTool;

namespace {

// The skins every test loops over. Veskor45 is also the default skin whose files make up the
// pristine copy.
const QStringList kShippedSkins{"Veskor45", "Orbit", "Pebble"};

QString skinFolder(const QString& name) {
    return buildProgramFolder() + "/Skins/" + name;
}

SkinScript scriptOf(const QString& name) {
    return SkinScript::fromText(readFile(skinFolder(name) + "/vskcd.txt"));
}

// Keeps only the .bmp names among the pristine files, so the same list serves both the program
// folder root and each skin folder.
QStringList bitmapsOf(const QString& folder) {
    QStringList paths;
    for (const QString& name : SkinFiles::pristineFiles())
        if (name.endsWith(".bmp"))
            paths << folder + '/' + name;
    return paths;
}

// Counts exact matches of the key colour; a pixel that is merely close does not count.
int keyPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == skinKeyColour();
    return count;
}

// Pixels along the cut that carry a tint of the key colour: what anti-aliasing leaves behind.
int tintedEdgePixels(const QImage& image) {
    // Positions outside the image count as not key, so border pixels need no special case.
    const auto isKey = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               image.pixelColor(x, y) == skinKeyColour();
    };
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when it is not itself the key colour, touches a key pixel in one of
            // the four directions, and has red exceeding green by more than 40. For example, (200,
            // 100, 100) next to a key pixel counts, but (120, 100, 100) does not.
            if (c != skinKeyColour() &&
                (isKey(x - 1, y) || isKey(x + 1, y) || isKey(x, y - 1) || isKey(x, y + 1)) &&
                c.red() - c.green() > 40)
                ++count;
        }
    return count;
}

TEST(ShippedSkinsTest, EverySkinPassesTheCheckerWithoutRemarks) {
    for (const QString& skin : kShippedSkins) {
        // Since -1 is not 0, the check passes only when runTool stores an exit code of zero.
        int exitCode = -1;
        const QString report =
            runTool(buildProgramFolder() + "/vskcheck", {skinFolder(skin)}, &exitCode);
        EXPECT_EQ(exitCode, 0) << skin.toStdString();
        EXPECT_FALSE(report.contains("error:")) << report.toStdString();
        EXPECT_FALSE(report.contains("warning:")) << report.toStdString();
        EXPECT_TRUE(report.contains("The skin is fine.")) << report.toStdString();
    }
}

TEST(ShippedSkinsTest, BitmapsAreUncompressed24BitWindowsBitmaps) {
    QStringList paths = bitmapsOf(buildProgramFolder());
    for (const QString& skin : kShippedSkins)
        paths << bitmapsOf(skinFolder(skin));
    for (const QString& path : paths) {
        const QByteArray bytes = readFile(path);
        // 54 bytes is the file header plus the info header, the least a file needs before offsets
        // 28 and 30 can be read.
        ASSERT_GE(bytes.size(), 54) << path.toStdString();
        EXPECT_TRUE(bytes.startsWith("BM")) << path.toStdString();
        // In the info header, offset 28 holds the bits per pixel and offset 30 the compression
        // method, where 0 means uncompressed.
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << path.toStdString();
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), 0u) << path.toStdString();
    }
}

TEST(ShippedSkinsTest, WindowStyles) {
    const SkinScript veskor = scriptOf("Veskor45");
    // These switch fields must hold the exact text "True" or "False"; only exact "True" reads as
    // on.
    EXPECT_EQ(veskor.field(56), "True");
    EXPECT_EQ(veskor.field(31), "False");
    EXPECT_EQ(scriptOf("Orbit").field(31), "True");
    EXPECT_EQ(scriptOf("Pebble").field(56), "True");

    // Veskor45 and Pebble have field 56 set, so their background and playlist bitmaps must show
    // more than 100 key pixels, with no tinted pixels left along that cut.
    for (const QString& skin : {QString("Veskor45"), QString("Pebble")}) {
        for (const QString& name : {SkinFiles::BackgroundName, SkinFiles::PlaylistName}) {
            const QImage image(skinFolder(skin) + '/' + name);
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            EXPECT_GT(keyPixels(image), 100) << skin.toStdString() << " " << name.toStdString();
            EXPECT_EQ(tintedEdgePixels(image), 0) << skin.toStdString() << name.toStdString();
        }
    }
}

TEST(ShippedSkinsTest, ThePristineCopyIsTheInstalledDefaultSkin) {
    for (const QString& name : SkinFiles::pristineFiles()) {
        const QByteArray pristine = readFile(buildProgramFolder() + '/' + name);
        EXPECT_FALSE(pristine.isEmpty()) << name.toStdString();
        EXPECT_EQ(pristine, readFile(skinFolder("Veskor45") + '/' + name)) << name.toStdString();
    }
    // entryList with QDir::Files and QDir::Name returns sorted names, so sorting the expected list
    // makes the comparison order-free. It also catches any extra file in the skin folder.
    const QStringList installed = QDir(skinFolder("Veskor45")).entryList(QDir::Files, QDir::Name);
    QStringList expected = SkinFiles::pristineFiles();
    expected.sort();
    EXPECT_EQ(installed, expected);
}

TEST(ShippedSkinsTest, TheScriptsAreWrittenAsTheEditorWritesThem) {
    for (const QString& skin : kShippedSkins) {
        const QByteArray text = readFile(skinFolder(skin) + "/vskcd.txt");
        // One line, 56 commas and a trailing ",\r\n" is exactly what editorScript writes for 56
        // fields. The 500-byte limit keeps each script short.
        EXPECT_TRUE(text.endsWith(",\r\n")) << skin.toStdString();
        EXPECT_EQ(text.count(','), 56) << skin.toStdString();
        EXPECT_EQ(text.count('\n'), 1) << skin.toStdString();
        EXPECT_LT(text.size(), 500) << skin.toStdString();
    }
}

TEST(ShippedSkinsTest, TheGeneratorDrawsTheSameFilesAgain) {
    QTemporaryDir dir;
    int exitCode = -1;
    // QUILLON_SKINGEN and QUILLON_SKIN_SOURCES come from the build. The generator writes a fresh
    // Skins tree into the temporary folder, which is then compared with the shipped one file by
    // file.
    runTool(QUILLON_SKINGEN, {QUILLON_SKIN_SOURCES, dir.path()}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    for (const QString& skin : kShippedSkins)
        for (const QString& name : SkinFiles::pristineFiles())
            EXPECT_EQ(readFile(dir.path() + "/Skins/" + skin + '/' + name),
                      readFile(skinFolder(skin) + '/' + name))
                << skin.toStdString() << " " << name.toStdString();
}

} // namespace
