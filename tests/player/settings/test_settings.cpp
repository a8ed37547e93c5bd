/*
 * Checks the settings stores and the Settings wrapper over them: FileSettingsStore keeps each
 * value under an application, a section and a key in one settings.ini file, and
 * MemorySettingsStore holds them in memory. The file tests begin with the folder removed and a new
 * store, then use Save and Read, fresh stores on the same folder, and a separate settings-tool
 * process that gets, sets, writes many keys or churns one large value. They check that any text
 * round-trips and that other processes see saves at once. They also check that concurrent writers
 * keep every key, that a killed writer leaves a whole file, and that a save that fails leaves the
 * file alone and reports why through the save-failed handler.
 */
#include "player/settings/FileSettingsStore.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>

using namespace quillon;
using quillon::test::FileSizeLimit;
using quillon::test::readFile;
using quillon::test::runTool;
using quillon::test::testBinary;
using quillon::test::writeFile;

namespace {

// First argument of every Save and Read here; the hand-written files below show it joined to the
// section in headers such as [Quillon/Docking], with kValue as the key.
const QString kApp = QStringLiteral("Quillon");
const QString kValue = QStringLiteral("Value");

// Path of the settings-tool helper; it runs as a second process on the same settings file, which
// is how these tests see what reached the disk.
QString tool() {
    return testBinary(QStringLiteral("settings-tool"));
}

// Every test starts from a missing settings file in its private home.
class SettingsFileTest : public ::testing::Test {
protected:
    // The folder is removed before the store is made, so the store cannot start from a file that
    // an earlier test left behind.
    void SetUp() override {
        QDir(FileSettingsStore::defaultFolder()).removeRecursively();
        store = std::make_unique<FileSettingsStore>(FileSettingsStore::defaultFolder());
    }
    // Tests that must read the file the way a new reader would build a second FileSettingsStore on
    // the same folder instead of using this one.
    std::unique_ptr<FileSettingsStore> store;
};

TEST_F(SettingsFileTest, LivesInTheUsersConfigFolder) {
    // The path comes from the test environment's XDG_CONFIG_HOME, so each run writes into its own
    // private home.
    EXPECT_EQ(store->filePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillon/settings.ini");
    store->Save(kApp, "Docking", kValue, "True");
    EXPECT_TRUE(readFile(store->filePath()).contains("Docking"));
}

TEST_F(SettingsFileTest, AnyTextRoundTripsThroughTheFile) {
    // Each text holds something a line-based key=value format could take as syntax: separators,
    // brackets, comment marks, backslashes, line breaks, tabs, NUL and other control characters,
    // surrounding spaces and multi-byte UTF-8.
    const QStringList texts = {
        "",
        "plain",
        "a=b=c",
        "[Section]",
        "; not a comment",
        "# not a comment",
        "\"quoted\" and 'single'",
        "back\\slash\\",
        "\\n is not a newline",
        "  leading and trailing  ",
        "\t",
        "line one\nline two\r\nthree\r",
        QString::fromUtf8("non-ASCII: äöü ß € 日本 🎵"),
        QString(QChar(0)) + "nul inside" + QChar(1),
        "C:\\Program Files\\Quillon\\Skins\\Veskor45\\vskcd.txt",
        "@Variant(abc)",
        "a,b;c",
    };
    for (int i = 0; i < texts.size(); ++i)
        store->Save(kApp, "Text" + QString::number(i), kValue, texts[i]);
    // Sections and keys with the same characters keep apart too.
    store->Save(kApp, "odd=]section[\n", "key=#;", "odd");

    // A second store on the same folder, so the checks below test what was written to the file and
    // not what the first store holds.
    FileSettingsStore fresh(FileSettingsStore::defaultFolder());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(fresh.Read(kApp, "Text" + QString::number(i), kValue, "missing"), texts[i]) << i;
    EXPECT_EQ(fresh.Read(kApp, "odd=]section[\n", "key=#;", "missing"), "odd");
    // A known section under another key, and a known section under another application, both give
    // the default, so a lookup has to match application, section and key together.
    EXPECT_EQ(fresh.Read(kApp, "Text0", "Other", "default"), "default");
    EXPECT_EQ(fresh.Read("Other", "Text1", kValue, "default"), "default");
}

TEST_F(SettingsFileTest, ASaveIsSeenByAnotherProcessAtOnce) {
    // The direction alternates over five rounds, so a store that noticed only its own writes, or
    // only the first outside change, fails in a later round.
    for (int round = 0; round < 5; ++round) {
        const QString mine = "from the test " + QString::number(round);
        store->Save(kApp, "NewCDTrack", kValue, mine);
        EXPECT_EQ(runTool(tool(), {"get", "NewCDTrack", "none"}), mine);

        // Values of the same length, so only a real change detection sees them.
        const QString theirs = "from the tool " + QString::number(round);
        // The tool writes while this store stays open; the Read that follows must see the new text
        // without a new store being made.
        runTool(tool(), {"set", "NewCDTrack", theirs});
        EXPECT_EQ(store->Read(kApp, "NewCDTrack", kValue, "none"), theirs);
    }
}

// Three tool processes each write 150 keys named by their prefix, alpha0 to alpha149 and so on,
// while this process keeps reading; afterwards all 450 keys must hold their own names.
TEST_F(SettingsFileTest, ConcurrentWritersLoseNoKey) {
    const int perProcess = 150;
    QList<QProcess*> writers;
    for (const char* prefix : {"alpha", "beta", "gamma"}) {
        // Raw pointers, deleted below once each process has ended.
        auto* writer = new QProcess;
        writer->start(tool(), {"many", prefix, QString::number(perProcess)});
        writers.append(writer);
    }
    // While they write, the file must always read as a whole.
    int reads = 0;
    // True while at least one writer has not finished yet.
    const auto anyRunning = [&] {
        for (QProcess* w : writers)
            if (w->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    while (anyRunning()) {
        // An empty read is allowed because the file may not exist before the first writer saves;
        // any other read must have the header line and a final newline, so a file caught halfway
        // through a write shows up here.
        const QByteArray bytes = readFile(store->filePath());
        if (!bytes.isEmpty()) {
            EXPECT_TRUE(bytes.startsWith("# Quillon settings")) << bytes.left(80).constData();
            EXPECT_TRUE(bytes.endsWith('\n'));
            ++reads;
        }
        // QProcess updates the state that anyRunning checks only while events are processed, so
        // without this call the loop would not see the writers end.
        QCoreApplication::processEvents();
    }
    for (QProcess* w : writers) {
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0);
        delete w;
    }
    // At least one non-empty read must have happened, or the checks inside the loop proved
    // nothing.
    EXPECT_GT(reads, 0);
    for (const char* prefix : {"alpha", "beta", "gamma"})
        for (int i = 0; i < perProcess; ++i) {
            const QString name = prefix + QString::number(i);
            EXPECT_EQ(store->Read(kApp, name, kValue, "lost"), name);
        }
}

// Each round starts a tool that rewrites Big with 2 MiB of one letter and kills it after 150 to
// 349 ms (150 plus bounded(200), which is 0 to 199), so the kill lands at a different point of a
// save each time.
TEST_F(SettingsFileTest, AWriterKilledMidSaveLeavesTheOldOrTheNewValue) {
    store->Save(kApp, "Keep", kValue, "kept");
    const int size = 2 * 1024 * 1024;
    const QString allA(size, u'a'), allB(size, u'b');
    for (int round = 0; round < 6; ++round) {
        QProcess churn;
        churn.start(tool(), {"churn", "Big", QString::number(size)});
        ASSERT_TRUE(churn.waitForStarted());
        QThread::msleep(150 + QRandomGenerator::global()->bounded(200));
        ::kill(pid_t(churn.processId()), SIGKILL);
        churn.waitForFinished();

        const QString big = store->Read(kApp, "Big", kValue, "");
        // Empty means no save of Big got through yet; otherwise the value is one of the two whole
        // values the churn writes, never a mix or a cut-off one.
        EXPECT_TRUE(big.isEmpty() || big == allA || big == allB) << "round " << round;
        EXPECT_EQ(store->Read(kApp, "Keep", kValue, ""), "kept");
    }
    // The dead writer's lock is gone: the next Save goes through.
    store->Save(kApp, "After", kValue, "saved");
    // Another process reads it back, so the save reached the file and did not wait on a lock that
    // the killed writer held.
    EXPECT_EQ(runTool(tool(), {"get", "After", ""}), "saved");
}

TEST_F(SettingsFileTest, ABrokenFileGivesDefaultsAndTheNextSaveRepairsIt) {
    // 4096 random bytes, different on every run.
    QByteArray random(4096, 0);
    for (char& c : random)
        c = char(QRandomGenerator::global()->bounded(256));
    const QList<QByteArray> broken = {
        QByteArray(),
        random,
        "[Quillon/Docking\nValue=True\n",       // header never closed
        "[Quillon/Docking]\nValue=\\q\n",       // an escape no writer makes
        "[Quillon/Docking]\nValue=\\x00",       // escape cut short
        "Value=True\n[]\n=\n[Quillon/Docking]", // entries outside any section
    };
    for (const QByteArray& bytes : broken) {
        writeFile(store->filePath(), bytes);
        // Every input that names Docking has it only inside a damaged part, so none of them may
        // give True.
        EXPECT_EQ(store->Read(kApp, "Docking", kValue, "default"), "default");
        store->Save(kApp, "Skindirectory", kValue, "/skins/vskcd.txt");
        FileSettingsStore fresh(FileSettingsStore::defaultFolder());
        EXPECT_EQ(fresh.Read(kApp, "Skindirectory", kValue, "0"), "/skins/vskcd.txt");
        EXPECT_TRUE(readFile(store->filePath()).startsWith("# Quillon settings"));
    }
}

// A start saves mostly what the file already holds; those saves must not rewrite (and sync) it,
// while any save that changes a byte of the file, a repair included, still does.
TEST_F(SettingsFileTest, OnlySavesThatChangeTheFileRewriteIt) {
    // A changed inode shows that the save put a new file in place; a save that leaves the file
    // alone keeps the inode.
    const auto inode = [this] {
        struct stat file {};
        ::stat(QFile::encodeName(store->filePath()).constData(), &file);
        return file.st_ino;
    };
    store->Save(kApp, "Major", kValue, "6");
    store->Save(kApp, "Revision", kValue, "411");
    const QByteArray written = readFile(store->filePath());
    struct Case {
        const char* section;
        const char* text;
        bool rewrites;
    };
    // Saving 6 into Major or 411 into Revision repeats what the file already holds, so the file is
    // left alone; 7 changes a value and an empty Minor adds a section, so both rewrite it.
    for (const Case& c : {Case{"Major", "6", false}, Case{"Revision", "411", false},
                          Case{"Major", "7", true}, Case{"Minor", "", true}}) {
        // The same bytes are restored before each case so that the cases do not depend on each
        // other, and before is read after the restore so that only the Save is measured.
        writeFile(store->filePath(), written);
        const auto before = inode();
        store->Save(kApp, c.section, kValue, c.text);
        EXPECT_EQ(inode() != before, c.rewrites) << c.section << "=" << c.text;
        EXPECT_EQ(FileSettingsStore(FileSettingsStore::defaultFolder())
                      .Read(kApp, c.section, kValue, "missing"),
                  c.text);
    }
    // The same value in a damaged file: the save repairs the file.
    writeFile(store->filePath(), written + "garbage line\n");
    const auto damaged = inode();
    store->Save(kApp, "Major", kValue, "6");
    EXPECT_NE(inode(), damaged);
    // Byte for byte the clean file written at the start: the repair drops the garbage line and
    // changes nothing else.
    EXPECT_EQ(readFile(store->filePath()), written);
}

TEST_F(SettingsFileTest, GoodEntriesSurviveDamageElsewhereInTheFile) {
    // One bad text line and two bytes that never occur in UTF-8 sit between two good sections, and
    // both sections must still read.
    writeFile(store->filePath(), "[Quillon/Docking]\nValue=True\ngarbage line\n\xff\xfe\n"
                                 "[Quillon/Xpos]\nValue=1500\n");
    EXPECT_EQ(store->Read(kApp, "Docking", kValue, ""), "True");
    EXPECT_EQ(store->Read(kApp, "Xpos", kValue, ""), "1500");
}

// A Save that cannot keep the file whole keeps it as it is and says why.
TEST_F(SettingsFileTest, ASaveNeverReplacesAFileItCouldNotReadWholeOrMayNotWrite) {
    QStringList problems;
    store->setSaveFailedHandler([&](const QString& problem) { problems << problem; });
    QDir().mkpath(FileSettingsStore::defaultFolder());

    // Past the reader's bound lies an entry that a rewrite from what was read would drop.
    QByteArray big = "[Quillon/Docking]\nValue=True\n";
    // The filler value alone is MaxFileSize bytes, so the file goes past the reader's bound and
    // Beyond lies after it; a rewrite from what was read would lose Beyond, so the save has to
    // refuse.
    big += "[Quillon/Filler]\nValue=" + QByteArray(FileSettingsStore::MaxFileSize, 'x') + "\n";
    big += "[Quillon/Beyond]\nValue=kept\n";
    writeFile(store->filePath(), big);
    store->Save(kApp, "Xpos", kValue, "1500");
    EXPECT_EQ(readFile(store->filePath()), big);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("could not be read whole")) << problems[0].toStdString();

    const QByteArray small = "[Quillon/Docking]\nValue=True\n";
    writeFile(store->filePath(), small);
    // Owner and group may only read, so the save must report a read-only file and leave the bytes
    // as they were.
    ASSERT_TRUE(QFile::setPermissions(store->filePath(), QFile::ReadOwner | QFile::ReadGroup));
    store->Save(kApp, "Xpos", kValue, "1500");
    EXPECT_EQ(readFile(store->filePath()), small);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[1].endsWith("settings.ini is read-only")) << problems[1].toStdString();

    // Still readable, and writable again once the owner allows it.
    EXPECT_EQ(store->Read(kApp, "Docking", kValue, ""), "True");
    // Once the owner may write again, the save goes through and no third problem is added.
    ASSERT_TRUE(QFile::setPermissions(store->filePath(), QFile::ReadOwner | QFile::WriteOwner));
    store->Save(kApp, "Xpos", kValue, "1500");
    EXPECT_EQ(store->Read(kApp, "Xpos", kValue, ""), "1500");
    EXPECT_EQ(problems.size(), 2);
}

TEST_F(SettingsFileTest, AShortWriteKeepsTheOldFileAndIsReported) {
    QStringList problems;
    store->setSaveFailedHandler([&](const QString& problem) { problems << problem; });
    store->Save(kApp, "Docking", kValue, "True");
    const QByteArray before = readFile(store->filePath());
    {
        // The new file would be larger than the old one: the disk "fills up" right past it.
        FileSizeLimit limit(rlim_t(before.size()));
        // The limit is the old file's size in bytes and the 200-character Skin value makes the new
        // content larger, so its write comes up short.
        store->Save(kApp, "Skin", kValue, QString(200, u's'));
    }
    // The old bytes stay, the report names the file and says the write fell short, and Skin was
    // never stored.
    EXPECT_EQ(readFile(store->filePath()), before);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(store->filePath() + " cannot be written: only "))
        << problems[0].toStdString();
    EXPECT_EQ(store->Read(kApp, "Docking", kValue, ""), "True");
    EXPECT_EQ(store->Read(kApp, "Skin", kValue, "none"), "none");
}

// The folder path runs through a plain file, so the folder can never be made; each of the two
// saves must report on its own, not just the first.
TEST(SettingsStoreTest, AFolderThatCannotBeMadeFailsEverySave) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/file", "a file, not a folder");
    FileSettingsStore store(dir.path() + "/file/Quillon");
    QStringList problems;
    store.setSaveFailedHandler([&](const QString& problem) { problems << problem; });
    store.Save(kApp, "Xpos", kValue, "1500");
    store.Save(kApp, "Ypos", kValue, "1500");
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].startsWith(store.filePath() + " cannot be"))
        << problems[0].toStdString();
}

// A missing key gives the default with converted set to true, while stored text that does not
// convert, such as banana, gives the default with converted set to false.
TEST(SettingsTest, TypedReadsGiveTheDefaultForMissingOrUnconvertibleText) {
    auto memory = std::make_shared<MemorySettingsStore>();
    Settings settings(*memory);
    bool converted = false;

    EXPECT_TRUE(settings.boolean("Docking", true, &converted));
    EXPECT_TRUE(converted);
    settings.save("Docking", "banana");
    EXPECT_TRUE(settings.boolean("Docking", true, &converted));
    EXPECT_FALSE(converted);
    settings.saveBoolean("Docking", false);
    EXPECT_FALSE(settings.boolean("Docking", true, &converted));
    EXPECT_TRUE(converted);

    EXPECT_EQ(settings.int32("Run6.0", 0), 0);
    settings.saveNumber("Run6.0", 1);
    EXPECT_EQ(settings.int32("Run6.0", 0), 1);
    settings.saveNumber("Xpos", 1500);
    // A whole number is stored as 1500 without a decimal part, and single reads the same text back
    // as a float.
    EXPECT_EQ(settings.text("Xpos", ""), "1500");
    EXPECT_FLOAT_EQ(settings.single("Xpos", 100), 1500.0f);
    settings.saveNumber("Xpos", 1234.5);
    EXPECT_FLOAT_EQ(settings.single("Xpos", 100), 1234.5f);
    // The memory store records each save as key=text, so the fractional number is stored as
    // 1234.5.
    EXPECT_EQ(memory->saves().last(), "Xpos=1234.5");
}

// Settings::shared() writes to the user's file, which the tool reads; after replaceSharedStore its
// saves go to the memory store only, so the file still holds one.
TEST(SettingsTest, TheSharedStoreIsTheUsersFileUnlessReplaced) {
    Settings::shared().save("Shared", "one");
    EXPECT_EQ(runTool(tool(), {"get", "Shared", ""}), "one");
    auto memory = std::make_shared<MemorySettingsStore>();
    Settings::replaceSharedStore(memory);
    Settings::shared().save("Shared", "two");
    EXPECT_EQ(runTool(tool(), {"get", "Shared", ""}), "one");
    EXPECT_TRUE(memory->contains("Shared"));
    // Passing nullptr brings back the file-backed store, where the first value is still found.
    Settings::replaceSharedStore(nullptr);
    EXPECT_EQ(Settings::shared().text("Shared", ""), "one");
}

} // namespace
