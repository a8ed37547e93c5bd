/*
 * Tests how cDIBSectionRegion saves its shape to a file and loads it from files, from the
 * program's own resources and from a separate Qt resource library. A file is a 32-byte header of
 * eight little-endian 32-bit values (header size, type, rectangle count, byte size and bounds),
 * followed by 16 bytes per rectangle. A file or library that cannot be opened or used raises a
 * RuntimeError and keeps the old region and its windows. Data that opens but does not add up
 * returns false, drops the region and takes the shape off the window. Randomly damaged files and
 * libraries check that no other outcome occurs.
 */
#include "imaging/cDIBSectionRegion.h"
#include "platform/RuntimeError.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace quillon {
namespace {

using platform::RuntimeError;
using test::KeyColour;
using test::littleEndian32;
using test::readFile;
using test::regionOf;
using test::samePixels;
using test::writeFile;

// The arch is a 6×5 block with a 2×3 notch cut up into its middle from below; the dot is the
// single pixel at (3, 3).
const QRegion arch = regionOf({{0, 0, 6, 2}, {0, 2, 2, 5}, {4, 2, 6, 5}});
const QRegion dot = regionOf({{3, 3, 4, 4}});

QString libraryFile() {
    return test::testBinary(QStringLiteral("imaging-library.rcc"));
}
QString sourceFile(const char* name) {
    return QStringLiteral(QUILLON_SOURCE_DIR "/tests/imaging/data/") + QLatin1String(name);
}

// Only RuntimeError is caught. When nothing is thrown, the failure is recorded and an error
// numbered 0 is returned, so the caller's checks fail on the number instead of crashing.
RuntimeError raisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& error) {
        return error;
    }
    ADD_FAILURE() << "no error was raised";
    return RuntimeError(0, {}, {});
}

class RegionFiles : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // An object holding the shape of "#.#" over "###", applied to a window.
    void shapeAndApply() {
        // The shape keeps the two outer pixels of the top row and the whole bottom row, three
        // rectangles in all, and the window is sized to match the bitmap.
        shape.Create(*test::sectionFromRows({"#.#", "###"}), KeyColour);
        window.resize(3, 2);
        shape.setApplied(&window, true);
    }

    QTemporaryDir dir;
    cDIBSectionRegion shape;
    QWidget window;
    // The expected source of most errors: the program name followed by the class name.
    const QString source = platform::programName() + QStringLiteral(".cDIBSectionRegion");
};

TEST_F(RegionFiles, SaveWritesTheRegionDataRecord) {
    shapeAndApply();
    ASSERT_TRUE(shape.Save(path("shape.rgn")));
    // Header: size 32, type 1, three rectangles, 48 = 3 × 16 bytes of them, bounds 0, 0, 3, 2.
    // Each rectangle follows as left, top, right, bottom: the two pixels of "#.#", then the full
    // bottom row.
    EXPECT_EQ(readFile(path("shape.rgn")), littleEndian32({32, 1, 3, 48, 0, 0, 3, 2, // header
                                                           0,  0, 1, 1,  2, 0, 3, 1, 0, 1, 3, 2}));
}

TEST_F(RegionFiles, SaveReplacesALongerFile) {
    shapeAndApply();
    writeFile(path("shape.rgn"), QByteArray(1000, 'x'));
    ASSERT_TRUE(shape.Save(path("shape.rgn")));
    // 32 header bytes plus 3 × 16 rectangle bytes make 80, so the 1000-byte file must be cut short
    // and not just overwritten from its start.
    EXPECT_EQ(readFile(path("shape.rgn")).size(), 80);
}

TEST_F(RegionFiles, SavedShapesLoadBack) {
    const QStringList shapes[] = {
        {"#.#", "###"}, {"...", "..."}, {"####"}, {".##.", "#..#", "#..#", ".##."}};
    for (const QStringList& rows : shapes) {
        cDIBSectionRegion saved;
        saved.Create(*test::sectionFromRows(rows), KeyColour);
        ASSERT_TRUE(saved.Save(path("shape.rgn")));
        cDIBSectionRegion loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path("shape.rgn"))) << rows.join(u'/').toStdString();
        EXPECT_TRUE(samePixels(*loaded.region(), *saved.region())) << rows.join(u'/').toStdString();
    }
}

TEST_F(RegionFiles, SaveWithoutARegionRaises26010) {
    // Saving with no region raises instead of returning false, and no file may be created.
    const RuntimeError error = raisedBy([&] { shape.Save(path("shape.rgn")); });
    EXPECT_EQ(error.number(), 26010);
    EXPECT_EQ(error.description(), "No region to save");
    EXPECT_EQ(error.source(), source);
    EXPECT_TRUE(error.source().endsWith(".cDIBSectionRegion"));
    EXPECT_EQ(error.source(), "test_imaging.cDIBSectionRegion");
    EXPECT_FALSE(QFile::exists(path("shape.rgn")));
}

TEST_F(RegionFiles, SaveToAPlaceThatCannotBeWrittenRaisesAFileError) {
    shapeAndApply();
    const RuntimeError error = raisedBy([&] { shape.Save(path("missing/shape.rgn")); });
    EXPECT_EQ(error.number(), RuntimeError::PathFileAccessError);
    EXPECT_EQ(error.source(), source);
}

TEST_F(RegionFiles, LoadingAMissingOrEmptyFileRaisesAndKeepsTheRegion) {
    shapeAndApply();
    const QRegion before = *shape.region();
    writeFile(path("empty.rgn"), {});
    QDir().mkpath(path("folder.rgn"));
    const struct {
        const char* name;
        int32_t number;
    } cases[] = {{"missing.rgn", RuntimeError::FileNotFound},
                 {"empty.rgn", RuntimeError::SubscriptOutOfRange},
                 {"folder.rgn", RuntimeError::PathFileAccessError}};
    // A file that can't be opened or read raises, yet the region and its window must be left as
    // they were.
    for (const auto& c : cases) {
        const RuntimeError error = raisedBy([&] { shape.LoadFromFile(path(c.name)); });
        EXPECT_EQ(error.number(), c.number) << c.name;
        EXPECT_EQ(error.source(), source) << c.name;
        ASSERT_TRUE(shape.region().has_value()) << c.name;
        EXPECT_TRUE(samePixels(*shape.region(), before)) << c.name;
        EXPECT_TRUE(shape.Applied(&window)) << c.name;
    }
}

TEST_F(RegionFiles, InconsistentDataFailsAndLeavesNoRegion) {
    // A consistent one-rectangle record: count 1, byte size 16, bounds 0, 0, 6, 2. Each case
    // breaks one of its rules. In "a huge count", -1 × 16 wraps to -16 in 32 bits, so count and
    // byte size agree and the case turns on the bytes actually present.
    const QByteArray header = littleEndian32({32, 1, 1, 16, 0, 0, 6, 2});
    const QByteArray rect = littleEndian32({0, 0, 6, 2});
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"shorter than a header", header.left(31)},
        {"header only, counting a rectangle", header},
        {"header size 40", littleEndian32({40, 1, 1, 16, 0, 0, 6, 2}) + rect},
        {"type 2", littleEndian32({32, 2, 1, 16, 0, 0, 6, 2}) + rect},
        {"count above the bytes", littleEndian32({32, 1, 2, 32, 0, 0, 6, 2}) + rect},
        {"a huge count", littleEndian32({32, 1, -1, -16, 0, 0, 6, 2}) + rect},
        {"byte size disagreeing with the count", littleEndian32({32, 1, 1, 32, 0, 0, 6, 2}) + rect},
        {"bytes after the rectangles", header + rect + rect},
        {"an empty rectangle", header.left(32) + littleEndian32({3, 0, 3, 2})},
        {"an inside-out rectangle", header.left(32) + littleEndian32({4, 0, 1, 2})},
        {"beyond the coordinate range", header.left(32) + littleEndian32({0, 0, 1 << 28, 2})},
    };
    // The window is shaped again each round, so each failing load must itself drop the region,
    // empty the window list and clear the mask.
    for (const auto& c : cases) {
        shapeAndApply();
        writeFile(path("bad.rgn"), c.bytes);
        EXPECT_FALSE(shape.LoadFromFile(path("bad.rgn"))) << c.what;
        EXPECT_FALSE(shape.region().has_value()) << c.what;
        EXPECT_EQ(shape.AppliedToCount(), 0) << c.what;
        EXPECT_TRUE(window.mask().isEmpty()) << c.what;
    }
}

TEST_F(RegionFiles, AFileLargerThanAnyRegionIsNotRead) {
    QFile file(path("huge.rgn"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 0x4000000 rectangles × 16 bytes = 0x40000000 bytes, and the file is sized to hold them all
    // after the header, so counts and length agree and the load must still be refused.
    file.write(littleEndian32({32, 1, 0x4000000, 0x40000000, 0, 0, 1, 1}));
    ASSERT_TRUE(file.resize(32 + 0x40000000LL)); // sparse: no disk is spent
    file.close();
    shapeAndApply();
    EXPECT_FALSE(shape.LoadFromFile(path("huge.rgn")));
    EXPECT_FALSE(shape.region().has_value());
}

TEST_F(RegionFiles, ARegionWithNoRectanglesLoadsAsAnEmptyShape) {
    // A record with no rectangles and zero bounds is valid and gives an empty region, which still
    // counts as a region, unlike a failed load.
    writeFile(path("nothing.rgn"), littleEndian32({32, 1, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(shape.LoadFromFile(path("nothing.rgn")));
    EXPECT_TRUE(shape.region()->isEmpty());
}

// Damaged copies of good files: whatever is accepted is a region that saves back to a file
// that loads as the same region.
TEST_F(RegionFiles, DamagedFilesNeverHarmTheObject) {
    const QByteArray originals[] = {readFile(sourceFile("arch.rgn")),
                                    readFile(sourceFile("comb.rgn"))};
    std::mt19937 random(4242);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = originals[round % 2];
        // Between one and four damages each: flip one bit, cut the file short keeping at least one
        // byte, or overwrite a byte with a random value.
        const int damage = 1 + int(random() % 4);
        for (int i = 0; i < damage; ++i) {
            const qsizetype at = qsizetype(random() % bytes.size());
            switch (random() % 3) {
            case 0:
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
                break;
            case 1:
                bytes.truncate(std::max<qsizetype>(1, at));
                break;
            default:
                bytes[at] = char(random());
                break;
            }
        }
        writeFile(path("damaged.rgn"), bytes);
        // An accepted load must survive a save and reload unchanged. A refused one must leave no
        // region, even when the previous round left one.
        if (shape.LoadFromFile(path("damaged.rgn"))) {
            ASSERT_TRUE(shape.Save(path("again.rgn")));
            cDIBSectionRegion again;
            ASSERT_TRUE(again.LoadFromFile(path("again.rgn")));
            ASSERT_TRUE(samePixels(*again.region(), *shape.region()));
        } else {
            ASSERT_FALSE(shape.region().has_value());
        }
    }
}

TEST_F(RegionFiles, LoadsTheProgramsOwnResources) {
    const struct {
        QVariant id;
        QRegion expected;
    } cases[] = {{101, arch}, {QStringLiteral("101"), arch}, {QStringLiteral("DOT"), dot}};
    // With an empty library name, a number, its decimal string and a name all find the program's
    // own resources.
    for (const auto& c : cases) {
        ASSERT_TRUE(shape.LoadFromResource(c.id, {})) << c.id.toString().toStdString();
        EXPECT_TRUE(samePixels(*shape.region(), c.expected)) << c.id.toString().toStdString();
    }
    // Resource 102 exists but its data does not add up, so this returns false rather than raising,
    // and drops the region loaded before.
    EXPECT_FALSE(shape.LoadFromResource(102, {})) << "a resource whose data is inconsistent";
    EXPECT_FALSE(shape.region().has_value());
}

TEST_F(RegionFiles, AMissingOwnResourceRaisesThePlatformsError) {
    shapeAndApply();
    const RuntimeError error = raisedBy([&] { shape.LoadFromResource(999, {}); });
    EXPECT_EQ(error.number(), RuntimeError::ResourceNotFound);
    EXPECT_EQ(error.description(), "Resource with identifier '999' not found");
    // Unlike the other errors, this one carries the bare program name as its source; the region is
    // still kept.
    EXPECT_EQ(error.source(), platform::programName());
    EXPECT_TRUE(shape.region().has_value());
}

TEST_F(RegionFiles, LoadsResourcesOfALibraryByNumberOrName) {
    const struct {
        QVariant id;
        QRegion expected;
    } cases[] = {{7, arch},
                 {QStringLiteral("7"), arch},
                 {QStringLiteral("#7"), arch},
                 {QStringLiteral("SHAPE"), dot}};
    // In a library a leading '#' also marks a number, so 7, "7" and "#7" name one resource.
    for (const auto& c : cases) {
        ASSERT_TRUE(shape.LoadFromResource(c.id, libraryFile())) << c.id.toString().toStdString();
        EXPECT_TRUE(samePixels(*shape.region(), c.expected)) << c.id.toString().toStdString();
    }
    EXPECT_FALSE(shape.LoadFromResource(8, libraryFile()));
    EXPECT_FALSE(shape.region().has_value());
}

TEST_F(RegionFiles, TheLibraryIsReleasedAfterEveryLoad) {
    ASSERT_TRUE(shape.LoadFromResource(7, libraryFile()));
    raisedBy([&] { shape.LoadFromResource(70, libraryFile()); });
    // After both a successful and a failing load, no entry of the ':/' tree may begin with the
    // library's prefix.
    for (const QString& entry : QDir(QStringLiteral(":/")).entryList())
        EXPECT_FALSE(entry.startsWith(QStringLiteral("quillon-library"))) << entry.toStdString();
}

// Damaged resource files: each load answers, with a region or an error, and nothing more.
TEST_F(RegionFiles, DamagedLibrariesNeverHarmTheObject) {
    const QByteArray original = readFile(libraryFile());
    ASSERT_FALSE(original.isEmpty());
    std::mt19937 random(777);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = original;
        for (int i = 0; i < 1 + int(random() % 3); ++i) {
            const qsizetype at = qsizetype(random() % bytes.size());
            if (random() % 8 == 0)
                bytes.truncate(std::max<qsizetype>(at, 1));
            else
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
        }
        writeFile(path("damaged.rcc"), bytes);
        // Each load must either return a result that matches whether a region exists or raise one
        // of the two library errors. Any other exception type escapes and fails the test.
        try {
            const bool loaded = shape.LoadFromResource(7, path("damaged.rcc"));
            ASSERT_EQ(loaded, shape.region().has_value());
        } catch (const RuntimeError& error) {
            ASSERT_TRUE(error.number() == 26013 || error.number() == 26014) << error.number();
        }
    }
}

TEST_F(RegionFiles, LibraryErrorsRaise26013And26014AndKeepTheRegion) {
    // The same data with its one compressed resource damaged.
    QByteArray damaged = readFile(test::testBinary(QStringLiteral("imaging-compressed.rcc")));
    ASSERT_TRUE(damaged.startsWith("qres"));
    // In the Qt resource format the big-endian value at byte 12 is the offset of the data block,
    // and each entry there starts with its stored length.
    const quint32 dataOffset = qFromBigEndian<quint32>(damaged.constData() + 12);
    // 6432 = 32 + 400 × 16, the size of the 400-rectangle record checked at the end, so a smaller
    // stored length means the entry is compressed.
    ASSERT_LT(qFromBigEndian<quint32>(damaged.constData() + dataOffset), 6432u)
        << "the resource must be compressed";
    // Scrambles 28 bytes starting 12 bytes into the entry, past the length fields, so the library
    // opens but the entry cannot be unpacked.
    for (quint32 i = dataOffset + 12; i < dataOffset + 40; ++i)
        damaged[i] = char(damaged[i] ^ 0x55);
    writeFile(path("damaged.rcc"), damaged);
    writeFile(path("text.rcc"), "not a resource file");
    // A compressed resource that says it unpacks to 256 MiB.
    QByteArray bomb = readFile(test::testBinary(QStringLiteral("imaging-compressed.rcc")));
    // Overwrites the unpacked size stored just after the length, while the packed bytes stay the
    // same.
    qToBigEndian<quint32>(0x10000000, bomb.data() + dataOffset + 4);
    writeFile(path("bomb.rcc"), bomb);
    // A folder (the second node) that holds itself.
    QByteArray loop = readFile(libraryFile());
    // The tree offset sits at byte 8 and tree entries are 22 bytes long. Ten bytes into a folder
    // entry is the index of its first child, set here to the folder's own index, 1.
    const quint32 treeOffset = qFromBigEndian<quint32>(loop.constData() + 8);
    qToBigEndian<quint32>(1, loop.data() + treeOffset + 22 + 10);
    writeFile(path("loop.rcc"), loop);

    const struct {
        QVariant id;
        QString library;
        int32_t number;
        QString description;
    } cases[] = {
        {7, path("missing.rcc"), 26013, "Can't open DLL for Resource Access"},
        {7, path("text.rcc"), 26013, "Can't open DLL for Resource Access"},
        {7, sourceFile("arch.rgn"), 26013, "Can't open DLL for Resource Access"},
        {9, path("bomb.rcc"), 26013, "Can't open DLL for Resource Access"},
        {7, path("loop.rcc"), 26013, "Can't open DLL for Resource Access"},
        {70, libraryFile(), 26014, "Resource with ID 70 could not be found"},
        {9, libraryFile(), 26014, "Resource with ID 9 could not be found"},
        {QStringLiteral("shape"), libraryFile(), 26014,
         "Resource with ID shape could not be found"},
        {9, path("damaged.rcc"), 26014,
         "Cannot access data for resource with ID 9 could not be found"},
    };
    // Each case starts from an applied shape. The lower-case "shape" fails where "SHAPE" loaded,
    // so library names are matched by case.
    for (const auto& c : cases) {
        shapeAndApply();
        const RuntimeError error = raisedBy([&] { shape.LoadFromResource(c.id, c.library); });
        EXPECT_EQ(error.number(), c.number) << c.description.toStdString();
        EXPECT_EQ(error.description(), c.description);
        EXPECT_EQ(error.source(), source);
        EXPECT_TRUE(shape.region().has_value()) << c.description.toStdString();
        EXPECT_TRUE(shape.Applied(&window));
    }
    // The same id loads from the intact packed libraries, so the failures above come from the
    // damage and not from the packing.
    for (const char* intact : {"imaging-compressed.rcc", "imaging-zstd.rcc"}) {
        cDIBSectionRegion comb;
        ASSERT_TRUE(comb.LoadFromResource(9, test::testBinary(QLatin1String(intact)))) << intact;
        EXPECT_EQ(comb.region()->rectCount(), 400) << intact;
    }
}

} // namespace
} // namespace quillon
