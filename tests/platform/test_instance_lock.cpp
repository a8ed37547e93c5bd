#include "platform/InstanceLock.h"
#include "tests/support/TestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using quillon::platform::InstanceLock;

namespace {

QString holdLockTool() {
    return quillon::test::testBinary("hold-instance-lock");
}

// Starts a process that takes the lock and keeps it until killed or its input closes.
QString startHolder(QProcess& holder, const QString& name) {
    holder.start(holdLockTool(), {name});
    EXPECT_TRUE(holder.waitForReadyRead(10000));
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
    EXPECT_EQ(startHolder(late, "player-c"), "busy");
    late.closeWriteChannel();
    late.waitForFinished();
}

} // namespace
