/*
 * Tests InstanceLock, one lock per program name. previousInstance answers as of construction,
 * while anotherInstanceRunning checks again when called. takeWhenReleased and held cover waiting
 * for a holder to end. Another process is played by the hold-instance-lock tool, which prints
 * "held" or "busy". LockFolderTest checks which folder lockFolder picks when XDG_RUNTIME_DIR is
 * unset.
 */
#include "platform/InstanceLock.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using quillon::platform::InstanceLock;
using quillon::test::waitUntil;

namespace {

QString holdLockTool() {
    return quillon::test::testBinary("hold-instance-lock");
}

// Starts a process that takes the lock and keeps it until killed or its input closes.
QString startHolder(QProcess& holder, const QString& name) {
    holder.start(holdLockTool(), {name});
    EXPECT_TRUE(holder.waitForReadyRead(10000));
    // The tool's first line says whether it took the lock: "held" or "busy".
    return QString::fromUtf8(holder.readLine()).trimmed();
}

TEST(InstanceLockTest, TheFirstHolderIsAloneAndTheSecondSeesIt) {
    InstanceLock first("player-a");
    EXPECT_FALSE(first.previousInstance());
    InstanceLock second("player-a");
    EXPECT_TRUE(second.previousInstance());
    InstanceLock other("optimizer-a");
    EXPECT_FALSE(other.previousInstance()) << "each program has its own lock";
}

TEST(InstanceLockTest, AFreshTestTakesOverWhenTheHolderEnds) {
    auto first = std::make_unique<InstanceLock>("player-b");
    InstanceLock second("player-b");
    // first still holds the lock. After it is released, previousInstance keeps its answer from
    // construction while anotherInstanceRunning reports false.
    EXPECT_TRUE(second.anotherInstanceRunning());
    first.reset();
    EXPECT_TRUE(second.previousInstance()) << "the answer at start stays fixed";
    EXPECT_FALSE(second.anotherInstanceRunning());
    InstanceLock third("player-b");
    EXPECT_TRUE(third.previousInstance()) << "the second now holds the lock";
}

TEST(InstanceLockTest, AnotherProcessHoldsItUntilItDiesHoweverItDies) {
    QProcess holder;
    ASSERT_EQ(startHolder(holder, "player-c"), "held");
    InstanceLock mine("player-c");
    EXPECT_TRUE(mine.previousInstance());

    ::kill(pid_t(holder.processId()), SIGKILL);
    holder.waitForFinished();
    EXPECT_FALSE(mine.anotherInstanceRunning());

    QProcess late;
    // Only this process is left to hold the lock, so "busy" shows it took the lock once it saw it
    // free.
    EXPECT_EQ(startHolder(late, "player-c"), "busy");
    late.closeWriteChannel();
    late.waitForFinished();
}

TEST(InstanceLockTest, AWaitingProcessTakesTheLockAsSoonAsTheHolderEnds) {
    QProcess holder;
    ASSERT_EQ(startHolder(holder, "player-d"), "held");
    InstanceLock mine("player-d");
    ASSERT_TRUE(mine.previousInstance());
    // The lock is not held until the other process ends; waitUntil then polls for it.
    mine.takeWhenReleased();
    EXPECT_FALSE(mine.held());

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(waitUntil([&] { return mine.held(); }));
    QProcess late;
    EXPECT_EQ(startHolder(late, "player-d"), "busy") << "a later start finds this one";
    late.closeWriteChannel();
    late.waitForFinished();
}

// Without a runtime folder the lock lies in a folder of the temporary folder that must be ours
// alone; one that anybody else could write to is passed over for the user's cache.
class LockFolderTest : public ::testing::Test {
protected:
    // Without XDG_RUNTIME_DIR, the lock folder is looked for in TMPDIR, here a temporary folder.
    // The cache folder is removed so each test sees whether it is made afresh.
    void SetUp() override {
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedTemp = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        cacheFolder = qEnvironmentVariable("XDG_CACHE_HOME") + "/quillon";
        QDir(cacheFolder).removeRecursively();
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
    }
    static mode_t modeOf(const QString& path) {
        // lstat gives a link's own mode, not its target's. The mask keeps the permission and
        // special bits.
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 07777;
    }

    QTemporaryDir temp;
    QByteArray savedRuntime, savedTemp;
    QString cacheFolder;
    // temp is declared before ours, so it is already made when this initializer runs.
    const QString ours = temp.path() + "/quillon-" + QString::number(::getuid());
};

TEST_F(LockFolderTest, AMissingFolderIsMadePrivateAndUsed) {
    EXPECT_EQ(InstanceLock::lockFolder(), ours);
    // Made for the owner alone: 0700.
    EXPECT_EQ(modeOf(ours), mode_t(0700));
    InstanceLock lock("player-e");
    EXPECT_FALSE(lock.previousInstance());
    EXPECT_TRUE(QFile::exists(ours + "/player-e.instance.lock"));
}

TEST_F(LockFolderTest, AFolderThatIsNotOursAloneIsRefused) {
    const QString elsewhere = temp.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ::chmod(QFile::encodeName(elsewhere).constData(), 0700);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    std::vector<Case> cases = {
        {"open to everybody",
         [&] {
             QDir().mkpath(ours);
             ::chmod(QFile::encodeName(ours).constData(), 0777);
         }},
        {"readable by the group",
         [&] {
             QDir().mkpath(ours);
             ::chmod(QFile::encodeName(ours).constData(), 0750);
         }},
        {"a link to a private folder", [&] { QFile::link(elsewhere, ours); }},
        {"a file", [&] { quillon::test::writeFile(ours, "x"); }},
    };
    // Only the superuser can give a folder away.
    if (::geteuid() == 0)
        cases.push_back(
            {"another user's", [&] {
                 QDir().mkpath(ours);
                 ::chmod(QFile::encodeName(ours).constData(), 0700);
                 ASSERT_EQ(::chown(QFile::encodeName(ours).constData(), 65534, ::getgid()), 0);
             }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a file, a link or a folder here; both calls clear
        // whichever it was.
        QFile::remove(ours);
        QDir(ours).removeRecursively();
        c.make();
        // Each unacceptable folder is passed over for the cache folder, which is made 0700 and
        // holds the lock.
        EXPECT_EQ(InstanceLock::lockFolder(), cacheFolder);
        EXPECT_EQ(modeOf(cacheFolder), mode_t(0700));
        InstanceLock lock("player-f");
        EXPECT_FALSE(lock.previousInstance());
        EXPECT_TRUE(QFile::exists(cacheFolder + "/player-f.instance.lock"));
    }
}

} // namespace
