// The atomic writer against real short writes: a lowered file size limit makes the kernel refuse
// bytes past it, as a disk that fills up mid-write does.
#include "platform/files/AtomicFileWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::FileSizeLimit;
using quillon::test::readFile;
using quillon::test::writeFile;

namespace {

// Written before each write that expects an old file; the checks compare against it byte for byte,
// so a refused write is shown to leave the target exactly as it was.
const QByteArray kOld = "the old contents, which must survive any failure\n";

// One row of the table: the starting state (old file, folder present), the file size limit in
// force during the write, the size of the new contents and the expected outcome.
struct WriteCase {
    const char* name;
    bool oldFile;     // the target exists beforehand
    bool folder;      // its folder exists
    rlim_t sizeLimit; // 0: no limit
    qsizetype newSize;
    const char* reason; // part of the reason for a refusal; nullptr when the write succeeds
};

class AtomicFileWriterTable : public ::testing::TestWithParam<WriteCase> {};

// A refusal must name its cause (c.reason is matched as a substring) and leave the target as it
// was: old contents kept, or still absent. A success must leave exactly the new bytes.
TEST_P(AtomicFileWriterTable, ReplacesWholeOrLeavesTheOldFile) {
    const WriteCase& c = GetParam();
    QTemporaryDir dir;
    // With the folder missing, the target's directory does not exist, so the write cannot create
    // anything there.
    const QString folder = c.folder ? dir.path() : dir.path() + "/missing";
    const QString path = folder + "/target.ini";
    if (c.oldFile)
        writeFile(path, kOld);
    const QByteArray bytes(c.newSize, 'n');

    std::optional<QString> reason;
    // The limit object lives only inside this branch, so readFile and the directory listing below
    // run without it; a zero limit never builds one.
    if (c.sizeLimit) {
        FileSizeLimit limit(c.sizeLimit);
        reason = AtomicFileWriter::write(path, bytes);
    } else {
        reason = AtomicFileWriter::write(path, bytes);
    }

    if (c.reason) {
        ASSERT_TRUE(reason.has_value());
        EXPECT_TRUE(reason->contains(QLatin1String(c.reason))) << reason->toStdString();
        if (c.oldFile)
            EXPECT_EQ(readFile(path), kOld);
        else
            EXPECT_FALSE(QFileInfo::exists(path));
    } else {
        EXPECT_FALSE(reason.has_value()) << reason->toStdString();
        EXPECT_EQ(readFile(path), bytes);
    }
    // No half-written file is left beside the target, whatever happened.
    const QStringList left =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // QDir::Hidden is included so a dot-named temporary would also be listed; only target.ini may
    // remain, and only when it exists.
    EXPECT_EQ(left, QFileInfo::exists(path) ? QStringList{"target.ini"} : QStringList{});
}

// Example: a limit of 1000 with 5000 new bytes lets the kernel take 1000 and refuse the rest,
// hence "only 1000 of 5000 bytes". A limit of 4096 with exactly 4096 bytes is reached but not
// passed, so that write succeeds. The lambda makes each row's name the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileWriterTable,
    ::testing::Values(
        WriteCase{"ReplacesAnOldFile", true, true, 0, 5000, nullptr},
        WriteCase{"MakesANewFile", false, true, 0, 5000, nullptr},
        WriteCase{"WritesAnEmptyFile", true, true, 0, 0, nullptr},
        WriteCase{"WritesUpToTheLimitExactly", true, true, 4096, 4096, nullptr},
        WriteCase{"ShortWriteKeepsTheOldFile", true, true, 1000, 5000, "only 1000 of 5000 bytes"},
        WriteCase{"ShortWriteMakesNoNewFile", false, true, 1000, 5000, "only 1000 of 5000 bytes"},
        WriteCase{"NoByteFitsKeepsTheOldFile", true, true, 1, 5000, "only 1 of 5000 bytes"},
        WriteCase{"MissingFolderIsRefused", false, false, 0, 10, "No such file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing through a symlink must put the new bytes in the file the link names and keep the link
// itself; a second write refused under a 2-byte limit must change neither.
TEST(AtomicFileWriterTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/elsewhere");
    const QString real = dir.path() + "/elsewhere/list";
    const QString link = dir.path() + "/list";
    writeFile(real, kOld);
    ASSERT_TRUE(QFile::link(real, link));

    EXPECT_FALSE(AtomicFileWriter::write(link, "new\n").has_value());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(real), "new\n");

    std::optional<QString> reason;
    {
        FileSizeLimit limit(2);
        reason = AtomicFileWriter::write(link, "longer than two bytes\n");
    }
    EXPECT_TRUE(reason.has_value());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(real), "new\n");
}

TEST(AtomicFileWriterTest, TheReplacementKeepsTheOldFilesPermissions) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/private";
    writeFile(path, kOld);
    // Owner read-write and group read, nothing for others; the replacement must carry exactly
    // these bits.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_FALSE(AtomicFileWriter::write(path, "new\n").has_value());
    // The user bits follow whoever runs the test; the owner, group and other bits are the file's.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, mode);
}

} // namespace
