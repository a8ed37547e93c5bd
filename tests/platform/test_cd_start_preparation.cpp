// Its own program: whether GStreamer has been started is part of what it checks.
#include "platform/mci/CdStartPreparation.h"
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/platform/MciTestSupport.h"

#include <QFile>

#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

QString tracksOf(const QString& device) {
    qputenv("QUILLON_CD_DEVICE", QFile::encodeName(device));
    MciCommandInterpreter mci;
    mci.send("open cdaudio alias cd wait shareable", 0);
    const MciResult reply = mci.send("status cd number of tracks wait", 30);
    return reply.code == MciError::None ? reply.reply : QStringLiteral("not ready");
}

void prepare(const QString& device) {
    qputenv("QUILLON_CD_DEVICE", QFile::encodeName(device));
    CdStartPreparation::begin();
}

TEST(CdStartPreparationTest, ReadsTheDiscAheadAndStartsGStreamerOnlyForADisc) {
    QTemporaryDir dir;
    prepare(dir.filePath("no-disc.cue"));
    EXPECT_EQ(tracksOf(dir.filePath("no-disc.cue")), "not ready");
    EXPECT_FALSE(gst_is_initialized()) << "no disc to play: no GStreamer yet";

    // The image goes after the read-ahead: the device's first open still sees the disc, which
    // shows that it took what was read ahead; a later open reads the drive again.
    const QString cue = makeDiscImage(dir, "2,1", "ahead");
    prepare(cue);
    EXPECT_TRUE(CdStartPreparation::take(dir.filePath("other.cue")) == std::nullopt);
    ASSERT_TRUE(QFile::remove(cue));
    EXPECT_EQ(tracksOf(cue), "2");
    EXPECT_TRUE(gst_is_initialized());
    EXPECT_EQ(tracksOf(cue), "not ready");
}

TEST(CdStartPreparationTest, AnotherDeviceIsReadAfresh) {
    QTemporaryDir dir;
    const QString prepared = makeDiscImage(dir, "2,1", "prepared");
    const QString opened = makeDiscImage(dir, "1,1,1", "opened");
    prepare(prepared);
    EXPECT_EQ(tracksOf(opened), "3");
    EXPECT_EQ(tracksOf(prepared), "2");
}

} // namespace
