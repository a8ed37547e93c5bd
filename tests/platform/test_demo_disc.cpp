/*
 * Checks the demo disc in the program folder and the tool that makes disc images. The demo's table
 * of contents is read with readCdToc, and each track is checked for length, audio type, a title
 * and a length unlike the other tracks'. makeDiscImage is checked for its sector arithmetic, and
 * the generator for refusing bad length lists with exit code 2.
 */
#include "platform/mci/CdDisc.h"
#include "tests/platform/MciTestSupport.h"

#include <gtest/gtest.h>

using namespace quillon::platform;
using namespace quillon::test;

namespace {

TEST(DemoDiscTest, TheProgramFolderHoldsAPlayableDemoDisc) {
    CdToc toc;
    ASSERT_EQ(readCdToc(buildProgramFolder() + "/demo/quillon-demo.cue", toc), CdDiscStatus::Ready);
    EXPECT_EQ(toc.discTitle, "Quillon Demo Disc");
    ASSERT_GE(toc.trackCount(), 3);
    QList<int32_t> lengths;
    // audio and titles are indexed from zero, so a track's entry is at track - firstTrack.
    for (int track = toc.firstTrack; track <= toc.lastTrack(); ++track) {
        const int32_t length = toc.trackEnd(track) - toc.trackStart(track);
        EXPECT_GE(length, 20 * CdSectorsPerSecond) << "track " << track;
        EXPECT_LE(length, 60 * CdSectorsPerSecond) << "track " << track;
        EXPECT_TRUE(toc.audio[track - toc.firstTrack]);
        EXPECT_FALSE(toc.titles[track - toc.firstTrack].isEmpty()) << "track " << track;
        EXPECT_FALSE(lengths.contains(length)) << "the tracks differ in length";
        lengths << length;
    }
}

TEST(DemoDiscTest, TheGeneratorMakesTracksOfTheLengthsAsked) {
    QTemporaryDir dir;
    CdToc toc;
    ASSERT_EQ(readCdToc(makeDiscImage(dir, "1,0.5,2.01"), toc), CdDiscStatus::Ready);
    ASSERT_EQ(toc.trackCount(), 3);
    // One second is 75 sectors, so the second track starts at sector 75.
    EXPECT_EQ(toc.trackStart(2), 75);
    EXPECT_EQ(toc.trackStart(3), 113); // half a second is 37.5 sectors: rounded up
    // 2.01 seconds is 150.75 sectors, rounded up to 151. With 75 and 38 before it, the disc ends
    // at sector 264, and the bin file holds exactly those sectors.
    EXPECT_EQ(toc.leadout, 113 + 151);
    const QByteArray samples = readFile(dir.filePath("disc.bin"));
    EXPECT_EQ(samples.size(), 264 * CdSectorBytes);
    EXPECT_NE(samples.count('\0'), samples.size()) << "there is music";
}

TEST(DemoDiscTest, TheGeneratorRefusesBadLengths) {
    QTemporaryDir dir;
    // Each list here must be refused. The tool reports a refusal as exit code 2 and nothing else.
    for (const QString lengths : {"", "0", "-3", "abc", "1,,2", "601", "3x"}) {
        int exitCode = 0;
        runTool(QStringLiteral(QUILLON_MAKE_DEMO_DISC), {dir.filePath("d.cue"), lengths},
                &exitCode);
        EXPECT_EQ(exitCode, 2) << lengths.toStdString();
    }
}

} // namespace
