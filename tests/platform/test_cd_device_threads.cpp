// The CD device's threads: libcdio from two threads, short reads of a cut image, door moves in
// order, and a reader that hangs.
#include "platform/mci/CdAudioDevice.h"
#include "platform/mci/CdDisc.h"
#include "platform/mci/CdDoorQueue.h"
#include "platform/mci/CdStreamer.h"
#include "platform/mci/MciCommand.h"
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

using namespace quillon::platform;
using namespace quillon::test;
using namespace std::chrono_literals;

namespace {

class CdDeviceThreadsTest : public ::testing::Test {
protected:
    void TearDown() override { qputenv("QUILLON_AUDIO_SINK", "fakesink sync=true"); }

    QTemporaryDir dir;
};

// The reader thread opens the image while the user-interface thread opens a second device: both
// parse a cue sheet, which libcdio does with strtok, and both may log.
TEST_F(CdDeviceThreadsTest, TwoDevicesOpenPlayAndCloseTogether) {
    qputenv("QUILLON_CD_DEVICE", QFile::encodeName(makeDiscImage(dir, "1,1")));
    MciCommandInterpreter mci;
    for (int round = 0; round < 100; ++round) {
        mciOk(mci, "open cdaudio alias a wait");
        mciOk(mci, "play a");
        mciOk(mci, "open cdaudio alias b wait");
        EXPECT_EQ(mci.send("status b number of tracks wait", 30).reply, "2") << round;
        mciOk(mci, "close all");
    }
}

// The image is cut inside a sector, within what one read asks for, after the device has read its
// table of contents and opened it: the sink gets the image's bytes up to the cut, and no more.
TEST_F(CdDeviceThreadsTest, AnImageCutMidReadPlaysOnlyItsBytes) {
    const QString cue = makeDiscImage(dir, "3,2");
    const QString wav = dir.filePath("out.wav");
    qputenv("QUILLON_AUDIO_SINK", QFile::encodeName("wavenc ! filesink sync=true location=" + wav));
    qputenv("QUILLON_CD_DEVICE", QFile::encodeName(cue));
    MciCommandInterpreter mci;
    mciOk(mci, "open cdaudio alias cd wait");
    mciOk(mci, "set cd time format tmsf");
    mciOk(mci, "play cd from 1:00:00:00 to 1:00:00:05"); // the reader opens the image
    ASSERT_TRUE(waitForMode(mci, "cd", "stopped", 3s));

    const QString bin = QString(cue).replace(".cue", ".bin");
    const QByteArray image = readFile(bin);
    const qsizetype cut = 189 * 2352 + 100; // inside the read of sectors 182 to 196
    ASSERT_TRUE(QFile(bin).resize(cut));
    mciOk(mci, "play cd from 1:00:00:00");
    ASSERT_TRUE(waitForMode(mci, "cd", "stopped", 5s));
    EXPECT_EQ(mci.send("status cd position", 30).reply, "01:00:02:39") << "ends where data ends";
    mciOk(mci, "close all");

    const QByteArray played = wavData(readFile(wav));
    EXPECT_EQ(played.size(), cut);
    EXPECT_TRUE(played == image.left(cut)) << "only the image's own bytes";
}

TEST_F(CdDeviceThreadsTest, DoorMovesRunOneAfterAnotherInOrder) {
    std::mutex mutex;
    QStringList moves;
    const auto move = [&](const QString& name, std::chrono::milliseconds takes, bool accepted) {
        return [&, name, takes, accepted] {
            {
                std::lock_guard lock(mutex);
                moves << name + " starts";
            }
            std::this_thread::sleep_for(takes);
            std::lock_guard lock(mutex);
            moves << name + " ends";
            return accepted;
        };
    };
    std::future<bool> opened, closed;
    {
        CdDoorQueue queue;
        opened = queue.submit(move("open", 150ms, true));
        closed = queue.submit(move("closed", 0ms, false));
    } // queued moves still run once the queue is gone
    ASSERT_EQ(closed.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(opened.get());
    EXPECT_FALSE(closed.get()) << "each move's own result";
    std::lock_guard lock(mutex);
    EXPECT_EQ(moves, QStringList({"open starts", "open ends", "closed starts", "closed ends"}));
}

// A reader that stands for a drive stuck in its retries on a scratched disc: every read waits
// until the test lets it go.
struct StuckDrive {
    std::mutex mutex;
    std::condition_variable changed;
    int readers = 0; // readers alive
    bool inRead = false;
    bool released = false;
    bool interruptible = false; // a drive between two sectors, not inside one

    class Reader : public CdSectorSource {
    public:
        explicit Reader(const std::shared_ptr<StuckDrive>& drive) : m_drive(drive) {
            std::lock_guard lock(m_drive->mutex);
            ++m_drive->readers;
        }
        ~Reader() override {
            std::lock_guard lock(m_drive->mutex);
            --m_drive->readers;
            m_drive->changed.notify_all();
        }
        bool isOpen() const override { return true; }
        void interrupt() override {
            std::lock_guard lock(m_drive->mutex);
            if (m_drive->interruptible)
                m_drive->released = true;
            m_drive->changed.notify_all();
        }
        int64_t read(int32_t, int count, char* out) override {
            std::unique_lock lock(m_drive->mutex);
            m_drive->inRead = true;
            m_drive->changed.notify_all();
            m_drive->changed.wait(lock, [this] { return m_drive->released; });
            m_drive->inRead = false;
            m_drive->changed.notify_all();
            std::memset(out, 0, size_t(count) * CdSectorBytes);
            return int64_t(count) * CdSectorBytes;
        }

    private:
        std::shared_ptr<StuckDrive> m_drive;
    };

    CdSectorSourceFactory factory(const std::shared_ptr<StuckDrive>& self) {
        return [self](const QString&) { return std::make_unique<Reader>(self); };
    }
    bool waitFor(const std::function<bool()>& condition) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, condition);
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// Power and "close all" end the device: that must not wait for the stuck read.
TEST_F(CdDeviceThreadsTest, ClosingDoesNotWaitForAStuckRead) {
    qputenv("QUILLON_AUDIO_SINK", "fakesink sync=true");
    const QString cue = makeDiscImage(dir, "2");
    auto drive = std::make_shared<StuckDrive>();
    auto device = std::make_unique<CdAudioDevice>(cue, drive->factory(drive));
    const auto run = [&](const QString& text) {
        MciCommand command;
        uint32_t error = 0;
        EXPECT_TRUE(MciCommand::parse(text, command, error)) << text.toStdString();
        return device->execute(command).code;
    };
    EXPECT_EQ(run("play cd"), 0u);
    ASSERT_TRUE(drive->waitFor([&] { return drive->inRead; }));
    EXPECT_EQ(run("stop cd wait"), 0u) << "stop returns with the read still stuck";

    std::future<void> closed = std::async(std::launch::async, [&] { device.reset(); });
    const bool closedInTime = closed.wait_for(1s) == std::future_status::ready;
    drive->release();
    closed.wait();
    EXPECT_TRUE(closedInTime) << "closing waited for the stuck read";
    EXPECT_TRUE(drive->waitFor([&] { return drive->readers == 0; }))
        << "the reader goes once its read returns";
}

TEST_F(CdDeviceThreadsTest, StopCutsAReadShortBetweenSectors) {
    ASSERT_TRUE(ensureGStreamer());
    GstRef<GstElement> source(
        GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("appsrc", nullptr))));
    auto drive = std::make_shared<StuckDrive>();
    drive->interruptible = true;
    CdStreamer streamer(QStringLiteral("/dev/sr9"), GST_APP_SRC(source.get()),
                        drive->factory(drive));
    streamer.start(0, 100);
    ASSERT_TRUE(drive->waitFor([&] { return drive->inRead; }));
    streamer.cancel();
    EXPECT_TRUE(drive->waitFor([&] { return !drive->inRead; })) << "the read ended early";
}

// A door command needs the drive free of the reader's handle.
TEST_F(CdDeviceThreadsTest, TheStreamerLetsGoOfTheDrive) {
    ASSERT_TRUE(ensureGStreamer());
    GstRef<GstElement> source(
        GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("appsrc", nullptr))));
    auto drive = std::make_shared<StuckDrive>();
    drive->release(); // reads return at once
    CdStreamer streamer(QStringLiteral("/dev/sr9"), GST_APP_SRC(source.get()),
                        drive->factory(drive));
    streamer.start(0, 10);
    ASSERT_TRUE(drive->waitFor([&] { return drive->readers == 1; }));
    streamer.cancel();
    streamer.releaseDrive();
    EXPECT_EQ(drive->readers, 0);
    streamer.start(0, 10);
    EXPECT_TRUE(drive->waitFor([&] { return drive->readers == 1; })) << "opened anew to play";
}

} // namespace
