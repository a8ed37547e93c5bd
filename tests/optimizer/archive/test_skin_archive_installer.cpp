// Installing skins from archives made here with libarchive: good ones in each form, hostile
// and broken ones refused with Skins/ left byte for byte as it was, names that are taken, and
// the round trip from the export of each shipped skin.
#include "optimizer/archive/SkinArchiveInstaller.h"
#include "optimizer/archive/SkinArchiveWriter.h"
#include "tests/optimizer/archive/SkinArchiveTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

using namespace quillon;
using namespace quillon::optimizer;
using namespace quillon::optimizer::test;
using Outcome = SkinArchiveInstaller::Result::Outcome;
using WhenTaken = SkinArchiveInstaller::WhenTaken;
using Type = ArchiveEntry::Type;

namespace {

QString shippedSkin(const QString& name) {
    return quillon::test::buildProgramFolder() + QStringLiteral("/Skins/") + name;
}

void copyFolder(const QString& from, const QString& to) {
    const QMap<QString, QByteArray> files = folderContents(from);
    QDir().mkpath(to);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        quillon::test::writeFile(to + u'/' + it.key(), it.value());
}

class SkinArchiveInstallerTest : public ::testing::Test {
protected:
    SkinArchiveInstallerTest() { copyFolder(shippedSkin("Pebble"), skins() + "/Pebble"); }

    QString skins() const { return program.path() + "/Skins"; }
    QString archive(const QString& name) const { return work.path() + u'/' + name; }
    SkinArchiveInstaller::Result install(const QString& path,
                                         WhenTaken whenTaken = WhenTaken::Refuse) {
        return SkinArchiveInstaller(skins()).install(path, whenTaken);
    }
    // Everything under the program folder, so that a leftover beside Skins/ shows too.
    QMap<QString, QByteArray> state() const { return folderContents(program.path()); }

    QTemporaryDir program;
    QTemporaryDir work;
};

TEST_F(SkinArchiveInstallerTest, GoodSkinsInstallInEachFormAndLayout) {
    const QString orbit = shippedSkin("Orbit");
    struct Case {
        const char* file;
        ArchiveForm form;
        QList<ArchiveEntry> entries;
        const char* name;
    };
    QList<ArchiveEntry> withFolderEntries{{"./", {}, Type::Folder},
                                          {"./Dotted/", {}, Type::Folder}};
    withFolderEntries << skinEntries(orbit, "./Dotted/");
    QList<ArchiveEntry> fromFinder = skinEntries(orbit, "Finder/");
    fromFinder << ArchiveEntry{"__MACOSX/Finder/._skin.bmp", "Finder data"}
               << ArchiveEntry{"__MACOSX/._Finder", "Finder data"};
    const QList<Case> cases{
        {"Fresh.zip", ArchiveForm::Zip, skinEntries(orbit, ""), "Fresh"},
        {"download-17.tar.gz", ArchiveForm::TarGz, skinEntries(orbit, "Folded/"), "Folded"},
        {"Plain.tar.xz", ArchiveForm::TarXz, skinEntries(orbit, ""), "Plain"},
        {"tarred-dot.tar.xz", ArchiveForm::TarXz, withFolderEntries, "Dotted"},
        {"finder.zip", ArchiveForm::Zip, fromFinder, "Finder"},
        {"nuit.zip", ArchiveForm::Zip, skinEntries(orbit, "Nuit étoilée/"), "Nuit étoilée"},
        {"Ночь.tar.gz", ArchiveForm::TarGz, skinEntries(orbit, ""), "Ночь"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeArchive(archive(c.file), c.form, c.entries);
        const auto result = install(archive(c.file));
        EXPECT_EQ(result.outcome, Outcome::Installed) << result.message.toStdString();
        EXPECT_EQ(result.name, c.name);
        EXPECT_TRUE(result.message.contains(skins() + "/" + c.name))
            << result.message.toStdString();
        EXPECT_EQ(folderContents(skins() + "/" + c.name), folderContents(orbit));
    }
    // Nothing is left beside Skins/.
    EXPECT_EQ(
        QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Skins"});
}

struct Refusal {
    const char* label;
    ArchiveForm form;
    std::function<QList<ArchiveEntry>(const QList<ArchiveEntry>& good)> entries;
    const char* message;
};

QList<ArchiveEntry> without(QList<ArchiveEntry> entries, const QString& path) {
    entries.removeIf([&](const ArchiveEntry& e) { return e.path == path; });
    return entries;
}

QList<ArchiveEntry> plus(QList<ArchiveEntry> entries, const ArchiveEntry& more) {
    entries << more;
    return entries;
}

QList<ArchiveEntry> zeroFiles(int count, qint64 size) {
    QList<ArchiveEntry> entries;
    for (int i = 0; i < count; ++i)
        entries << ArchiveEntry{QStringLiteral("Skin/big%1.bmp").arg(i), {}, Type::File, {}, size};
    return entries;
}

const QList<Refusal> kRefusals{
    {"missing skin.bmp", ArchiveForm::Zip,
     [](const auto& good) { return without(good, "Skin/skin.bmp"); }, "skin.bmp"},
    {"parent entry", ArchiveForm::Zip,
     [](const auto& good) {
         return plus(good, {"Skin/../evil.bmp", "x"});
     },
     "\"Skin/../evil.bmp\" reaches outside the skin's folder"},
    {"parent at the top", ArchiveForm::TarGz,
     [](const auto& good) {
         return plus(good, {"../../evil.sh", "x"});
     },
     "\"../../evil.sh\" reaches outside"},
    {"absolute entry", ArchiveForm::TarGz,
     [](const auto& good) {
         return plus(good, {"/tmp/evil.bmp", "x"});
     },
     "\"/tmp/evil.bmp\" is an absolute path"},
    {"link to /etc/passwd", ArchiveForm::TarGz,
     [](const auto& good) {
         return plus(without(good, "Skin/skin.bmp"),
                     {"Skin/skin.bmp", {}, Type::SymbolicLink, "/etc/passwd"});
     },
     "\"Skin/skin.bmp\" is a link"},
    {"link in a zip", ArchiveForm::Zip,
     [](const auto& good) {
         return plus(good, {"Skin/passwd", {}, Type::SymbolicLink, "/etc/passwd"});
     },
     "\"Skin/passwd\" is a link"},
    {"hard link", ArchiveForm::TarXz,
     [](const auto& good) {
         return plus(good, {"Skin/copy.bmp", {}, Type::HardLink, "/etc/passwd"});
     },
     "\"Skin/copy.bmp\" is a link"},
    {"device", ArchiveForm::TarGz,
     [](const auto& good) {
         return plus(good, {"Skin/null", {}, Type::Device});
     },
     "\"Skin/null\" is a device file"},
    {"control character", ArchiveForm::Zip,
     [](const auto& good) {
         return plus(good, {"Skin/a\x01.bmp", "x"});
     },
     "is not a plain file name"},
    // A zip made on Windows separates with backslashes, and is read so.
    {"backslashes in a zip", ArchiveForm::Zip,
     [](const auto& good) {
         return plus(good, {"Skin\\..\\..\\evil.bmp", "x"});
     },
     "\"Skin/../../evil.bmp\" reaches outside"},
    {"backslash in a tar", ArchiveForm::TarGz,
     [](const auto& good) {
         return plus(good, {"Skin/..\\evil.bmp", "x"});
     },
     "\"Skin/..\\evil.bmp\" is not a plain file name"},
    {"two skins", ArchiveForm::Zip,
     [](const auto& good) {
         return plus(good, {"Other/vskcd.txt", "x"});
     },
     "holds one skin"},
    {"a folder inside the skin", ArchiveForm::Zip,
     [](const auto& good) {
         return plus(good, {"Skin/more/x.bmp", "x"});
     },
     "holds one skin"},
    {"no files", ArchiveForm::TarGz,
     [](const auto&) {
         return QList<ArchiveEntry>{{"Skin/", {}, Type::Folder}};
     },
     "holds no files"},
    {"no script", ArchiveForm::Zip,
     [](const auto& good) { return without(good, "Skin/vskcd.txt"); }, "has no vskcd.txt"},
    {"hidden name", ArchiveForm::Zip,
     [](const auto& good) {
         QList<ArchiveEntry> hidden = good;
         for (ArchiveEntry& e : hidden)
             e.path.replace("Skin/", ".Skin/");
         return hidden;
     },
     "\".Skin\" cannot be a skin's name"},
    {"the same file twice", ArchiveForm::TarGz,
     [](const auto& good) {
         return plus(good, {"Skin/vskcd.txt", "x"});
     },
     "holds \"Skin/vskcd.txt\" twice"},
    {"too many entries", ArchiveForm::Zip,
     [](const auto& good) {
         QList<ArchiveEntry> many = good;
         for (int i = 0; i < 300; ++i)
             many << ArchiveEntry{QStringLiteral("Skin/f%1.bmp").arg(i), "x"};
         return many;
     },
     "holds more than 256 entries"},
    {"one file over its bound", ArchiveForm::TarGz,
     [](const auto& good) { return plus(good, zeroFiles(1, 20 << 20).first()); },
     "\"Skin/big0.bmp\" unpacks to more than 16 MB"},
    {"bomb over the whole bound", ArchiveForm::Tar,
     [](const auto& good) { return good + zeroFiles(5, 15 << 20); },
     "the archive unpacks to more than 64 MB"},
    {"bomb over the ratio", ArchiveForm::TarXz, [](const auto&) { return zeroFiles(4, 15 << 20); },
     "the archive unpacks to more than 1000 times its own size"},
};

TEST_F(SkinArchiveInstallerTest, RefusedArchivesLeaveSkinsAsTheyWere) {
    const QList<ArchiveEntry> good = skinEntries(shippedSkin("Orbit"), "Skin/");
    const auto before = state();
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.label);
        const QString path = archive("Skin" + archiveEnding(refusal.form));
        writeArchive(path, refusal.form, refusal.entries(good));
        const auto result = install(path);
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_TRUE(result.message.startsWith(QFileInfo(path).fileName() + " was not installed: "))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(refusal.message)) << result.message.toStdString();
        EXPECT_EQ(state(), before);
        QFile::remove(path);
    }
}

TEST_F(SkinArchiveInstallerTest, BrokenFilesAreRefusedWithTheirReason) {
    writeArchive(archive("whole.zip"), ArchiveForm::Zip, skinEntries(shippedSkin("Orbit"), "Cut/"));
    writeArchive(archive("whole.tar.gz"), ArchiveForm::TarGz,
                 skinEntries(shippedSkin("Orbit"), "Cut/"));
    const QByteArray zip = quillon::test::readFile(archive("whole.zip"));
    const QByteArray tar = quillon::test::readFile(archive("whole.tar.gz"));
    quillon::test::writeFile(archive("cut.zip"), zip.left(zip.size() * 6 / 10));
    quillon::test::writeFile(archive("cut.tar.gz"), tar.left(tar.size() / 2));
    quillon::test::writeFile(archive("notes.zip"),
                             "These are not the skins you are looking for.\n");
    quillon::test::writeFile(archive("empty.tar.xz"), "");
    const QList<std::pair<QString, QString>> cases{
        {"cut.zip", "is damaged or cut short"},
        {"cut.tar.gz", "is damaged or cut short"},
        {"notes.zip", "the archive is not a zip, tar.gz or tar.xz archive"},
        {"empty.tar.xz", "the archive"},
        {"missing.zip", "is not a file"},
    };
    const auto before = state();
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        const auto result = install(archive(file));
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_TRUE(result.message.contains(message)) << result.message.toStdString();
        EXPECT_EQ(state(), before);
    }
}

// GNU tar stores a sparse file's holes as a map: the holes unpack to zeros and count towards
// the bounds like any other bytes.
TEST_F(SkinArchiveInstallerTest, SparseFilesUnpackWholeAndCountWhole) {
    const QString sparse = work.path() + "/sparse/Sparse";
    copyFolder(shippedSkin("Orbit"), sparse);
    {
        QFile notes(sparse + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.seek(1 << 20);
        notes.write("end\n");
        // Ends in a hole as well.
        notes.resize((2 << 20) + 4);
    }
    int exitCode = -1;
    quillon::test::runTool(
        "tar", {"-C", work.path() + "/sparse", "-S", "-czf", archive("Sparse.tar.gz"), "Sparse"},
        &exitCode);
    ASSERT_EQ(exitCode, 0);
    auto result = install(archive("Sparse.tar.gz"));
    ASSERT_EQ(result.outcome, Outcome::Installed) << result.message.toStdString();
    EXPECT_EQ(folderContents(skins() + "/Sparse"), folderContents(sparse));

    // 3 GB of holes in a few kilobytes of archive.
    const QString holes = work.path() + "/holes/Holes";
    copyFolder(shippedSkin("Orbit"), holes);
    for (int i = 0; i < 200; ++i) {
        QFile hole(holes + QStringLiteral("/hole%1.bmp").arg(i));
        ASSERT_TRUE(hole.open(QIODevice::WriteOnly));
        hole.resize(15 << 20);
    }
    quillon::test::runTool(
        "tar", {"-C", work.path() + "/holes", "-S", "-czf", archive("Holes.tar.gz"), "Holes"},
        &exitCode);
    ASSERT_EQ(exitCode, 0);
    const auto before = state();
    result = install(archive("Holes.tar.gz"));
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_TRUE(result.message.contains("the archive unpacks to more than"))
        << result.message.toStdString();
    EXPECT_EQ(state(), before);
}

TEST_F(SkinArchiveInstallerTest, AWriteCutShortLeavesSkinsAsTheyWere) {
    writeArchive(archive("Big.zip"), ArchiveForm::Zip, skinEntries(shippedSkin("Orbit"), ""));
    const auto before = state();
    SkinArchiveInstaller::Result result;
    {
        // skin.bmp is larger than a file may grow, as on a full disk.
        quillon::test::FileSizeLimit limit(64 * 1024);
        result = install(archive("Big.zip"));
    }
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_TRUE(result.message.contains("cannot be written")) << result.message.toStdString();
    EXPECT_EQ(state(), before);
}

TEST_F(SkinArchiveInstallerTest, ATakenNameIsReplacedOrKeptBesideOnlyWhenAsked) {
    const QString orbit = shippedSkin("Orbit");
    const QString pebble = shippedSkin("Pebble");
    writeArchive(archive("Pebble.zip"), ArchiveForm::Zip, skinEntries(orbit, "Pebble/"));
    const auto before = state();

    auto result = install(archive("Pebble.zip"));
    EXPECT_EQ(result.outcome, Outcome::NameTaken);
    EXPECT_EQ(result.name, "Pebble");
    EXPECT_EQ(result.message, "A skin named \"Pebble\" is installed already");
    EXPECT_EQ(state(), before);

    for (const char* expected : {"Pebble (2)", "Pebble (3)"}) {
        result = install(archive("Pebble.zip"), WhenTaken::KeepBoth);
        EXPECT_EQ(result.outcome, Outcome::Installed);
        EXPECT_EQ(result.name, expected);
        EXPECT_EQ(folderContents(skins() + "/" + expected), folderContents(orbit));
    }
    EXPECT_EQ(folderContents(skins() + "/Pebble"), folderContents(pebble));

    result = install(archive("Pebble.zip"), WhenTaken::Replace);
    EXPECT_EQ(result.outcome, Outcome::Installed);
    EXPECT_EQ(result.name, "Pebble");
    EXPECT_EQ(folderContents(skins() + "/Pebble"), folderContents(orbit));
    EXPECT_EQ(QDir(skins()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"Pebble", "Pebble (2)", "Pebble (3)"}));
    EXPECT_EQ(
        QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Skins"});
}

TEST_F(SkinArchiveInstallerTest, AnInstallClearsWhatACutOffInstallLeftBesideSkins) {
    const QString stale = program.path() + "/.skin-install-AbC123";
    const QString running = program.path() + "/.skin-install-XyZ789";
    quillon::test::writeFile(stale + "/skin/skin.bmp", "half");
    quillon::test::writeFile(running + "/skin/skin.bmp", "half");
    // Left by an install a day ago; the other one may belong to an install running now.
    const timespec dayAgo{time(nullptr) - 24 * 60 * 60, 0};
    const timespec times[2]{dayAgo, dayAgo};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(stale).constData(), times, 0), 0);
    writeArchive(archive("Fresh.zip"), ArchiveForm::Zip, skinEntries(shippedSkin("Orbit"), ""));
    EXPECT_TRUE(install(archive("Fresh.zip")).installed());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(running + "/skin/skin.bmp"));
}

TEST_F(SkinArchiveInstallerTest, ARefusedReplacementKeepsTheInstalledSkin) {
    writeArchive(archive("Pebble.zip"), ArchiveForm::Zip,
                 without(skinEntries(shippedSkin("Orbit"), "Pebble/"), "Pebble/skin.bmp"));
    const auto before = state();
    const auto result = install(archive("Pebble.zip"), WhenTaken::Replace);
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_TRUE(result.message.contains("skin.bmp")) << result.message.toStdString();
    // The checker's words name the file in the skin, not the folder it was unpacked into.
    EXPECT_FALSE(result.message.contains(".skin-install")) << result.message.toStdString();
    EXPECT_EQ(state(), before);
}

TEST(SkinArchiveRoundTrip, EachShippedSkinExportsToAnArchiveThatInstallsIdentically) {
    QTemporaryDir work;
    for (const char* name : {"Veskor45", "Orbit", "Pebble"}) {
        SCOPED_TRACE(name);
        const QString zip = work.path() + "/" + name + "-shared.zip";
        ASSERT_EQ(SkinArchiveWriter::write(shippedSkin(name), zip), std::nullopt);
        const QString skins = work.path() + "/program/Skins";
        const auto result = SkinArchiveInstaller(skins).install(zip);
        ASSERT_EQ(result.outcome, Outcome::Installed) << result.message.toStdString();
        EXPECT_EQ(result.name, name);
        EXPECT_EQ(folderContents(skins + "/" + name), folderContents(shippedSkin(name)));
    }
}

TEST(SkinArchiveWriterTest, AFailedExportLeavesNoArchive) {
    QTemporaryDir work;
    EXPECT_NE(SkinArchiveWriter::write(work.path() + "/NoSuchSkin", work.path() + "/out.zip"),
              std::nullopt);
    EXPECT_NE(SkinArchiveWriter::write(shippedSkin("Orbit"), work.path() + "/missing/out.zip"),
              std::nullopt);
    EXPECT_FALSE(QFile::exists(work.path() + "/out.zip"));
}

TEST(SkinArchiveNames, TheNameComesFromTheArchiveWithoutItsEnding) {
    const QList<std::pair<QString, QString>> cases{
        {"/dl/Orbit.zip", "Orbit"},        {"Night Sky.tar.gz", "Night Sky"},
        {"v1.2-skin.tar.xz", "v1.2-skin"}, {"x.TGZ", "x"},
        {"archive.rar", "archive"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(SkinArchiveInstaller::nameFromArchive(path), name) << path.toStdString();
    EXPECT_TRUE(SkinArchiveInstaller::looksLikeArchive("/x/Skin.ZIP"));
    EXPECT_FALSE(SkinArchiveInstaller::looksLikeArchive("/x/skin.bmp"));
}

} // namespace
