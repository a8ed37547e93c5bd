/*
 * Tests MediaControls, the layer that maps media-key and media-interface requests onto a CDengine,
 * against scripted device replies from PlayerActionsRig. On mci, setReply fixes the reply to one
 * command string, queueReply hands out replies in turn, actions() returns the commands recorded
 * and clearCalls empties that record. The fixture starts with 5 discs played, 4 tracks and
 * position 02:01:05:10 in track:minute:second:frame form, which is track 2 at 65 s. Each case sets
 * the disc or file mode, calls one MediaControls method and compares the exact command strings
 * sent, including their spacing. Where it matters, it also checks that "CDs Played" did not
 * change.
 */
#include "player/CDengine.h"
#include "player/MediaControls.h"
#include "player/PlayerActions.h"
#include "tests/support/PlayerActionsRig.h"
#include "tests/support/TestSupport.h"

#include <QDBusObjectPath>

#include <functional>

#include <gtest/gtest.h>

using namespace quillon;
using Status = MediaControls::Status;

namespace {

// The rig is inherited protected and supplies mci, engine, settings and actions. It is constructed
// before controls, which is built from engine and actions.
class MediaControlsTest : public ::testing::Test, protected test::PlayerActionsRig {
protected:
    MediaControlsTest() {
        settings.saveNumber("CDs Played", 5);
        mci->setReply("status cd number of tracks wait", "4");
        // Track 2, 1 min 5 s, frame 10: the track and the 65 s used by the metadata and seek
        // cases.
        mci->setReply("status cd position", "02:01:05:10");
    }

    void cdMode(const QString& reply) { mci->setReply("status cd mode", reply); }
    // Also switches the engine to media mode, so the file's mode is the one read.
    void mediaMode(const QString& reply) {
        engine.setMediaMode(true);
        mci->setReply("status MM mode", reply);
    }
    // -1 shows a missing value rather than a zero count.
    int discsPlayed() const { return settings.int32("CDs Played", -1); }

    MediaControls controls{engine, actions};
};

// Outside media mode only the disc's mode counts, and "not ready" and "open" both map to Stopped.
// In media mode only the file's mode counts, whatever the disc reports.
TEST_F(MediaControlsTest, StatusIsTheDiscsOrInMediaModeTheFilesMode) {
    struct Case {
        bool media;
        QString cd, file;
        Status status;
    };
    const Case cases[] = {
        {false, "playing", "stopped", Status::Playing},
        {false, "paused", "", Status::Paused},
        {false, "stopped", "playing", Status::Stopped},
        {false, "not ready", "", Status::Stopped},
        {false, "open", "", Status::Stopped},
        {true, "stopped", "playing", Status::Playing},
        {true, "playing", "paused", Status::Paused},
        {true, "", "stopped", Status::Stopped},
    };
    for (const Case& c : cases) {
        engine.setMediaMode(c.media);
        mci->setReply("status cd mode", c.cd);
        mci->setReply("status MM mode", c.file);
        EXPECT_EQ(controls.status(), c.status) << c.media << " " << c.cd.toStdString();
    }
    EXPECT_EQ(MediaControls::statusText(Status::Paused), "Paused");
}

// The Play button restarts a paused disc from track 1 and counts it; the interface's Play goes
// on where it paused, counts nothing, and does nothing at all while playing.
TEST_F(MediaControlsTest, PlayResumesAPausedDiscAndLeavesAPlayingOneAlone) {
    // A paused disc resumes with a bare "play cd", with no seek and no count.
    cdMode("paused");
    controls.play();
    EXPECT_EQ(mci->actions(), QStringList{"play cd"});
    EXPECT_EQ(discsPlayed(), 5);

    mci->clearCalls();
    cdMode("playing");
    controls.play();
    EXPECT_EQ(mci->actions(), QStringList{});
    EXPECT_EQ(discsPlayed(), 5);

    // A stopped disc plays as the button plays it, and counts.
    mci->clearCalls();
    // Replies queued for the mode reads on this path. A stopped disc is sought to track 1 and
    // played, and the count goes from 5 to 6.
    mci->queueReply("status cd mode", "stopped");
    mci->queueReply("status cd mode", "stopped");
    controls.play();
    EXPECT_EQ(mci->actions(), (QStringList{"seek cd to  1", "play cd"}));
    EXPECT_EQ(discsPlayed(), 6);
}

// Pause and play commands go to the disc or the file, as media mode chooses. No case changes the
// count.
TEST_F(MediaControlsTest, PlayPauseTogglesTheDiscOrTheFile) {
    struct Case {
        bool media;
        QString mode;
        QStringList sent;
    };
    const Case cases[] = {
        {false, "playing", {"pause cd"}},
        {false, "paused", {"play cd"}},
        {true, "playing", {"Pause MM"}},
        {true, "paused", {"Play MM"}},
    };
    for (const Case& c : cases) {
        mci->clearCalls();
        engine.setMediaMode(c.media);
        mci->setReply(c.media ? "status MM mode" : "status cd mode", c.mode);
        controls.playPause();
        EXPECT_EQ(mci->actions(), c.sent) << c.media << " " << c.mode.toStdString();
    }
    EXPECT_EQ(discsPlayed(), 5);
}

// Two presses of a media key within one tick step two tracks, not the same one twice.
TEST_F(MediaControlsTest, NextAndPreviousStepFromTheTrackPlayingNow) {
    cdMode("playing");
    engine.Maintain(); // the tick saw track 2
    // The position changes to track 3 after the tick. next reads it fresh and goes to 4, not to 3
    // from the track 2 the tick saw. previous from track 4 likewise goes to 3.
    mci->setReply("status cd position", "03:00:01:00");
    mci->clearCalls();
    controls.next();
    EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", "seek cd to  4", "play cd"}));

    mci->setReply("status cd position", "04:00:02:00");
    mci->clearCalls();
    controls.previous();
    EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", "seek cd to  3", "play cd"}));
}

// The track length "03:20:15" is minutes:seconds:frames at 75 frames a second. That is 200 s plus
// 15 frames, which is 200,200,000 µs. The track's own performer is the artist and the disc's is
// the album artist.
TEST_F(MediaControlsTest, DiscMetadataCarriesTheTrackAndItsCdText) {
    mci->setReply("status cd length track 2", "03:20:15");
    mci->setReply("info cd title track 2", "Paper Boats");
    mci->setReply("info cd title", "Quillon Demo Disc");
    mci->setReply("info cd artist", "Veskor");
    mci->setReply("info cd artist track 2", "Guest");
    const QVariantMap map = controls.metadata();
    EXPECT_EQ(map.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/quillon/track/2");
    EXPECT_EQ(map.value("mpris:length").toLongLong(), (200LL * 75 + 15) * 1000000 / 75);
    EXPECT_EQ(map.value("xesam:trackNumber").toInt(), 2);
    EXPECT_EQ(map.value("xesam:title").toString(), "Paper Boats");
    EXPECT_EQ(map.value("xesam:album").toString(), "Quillon Demo Disc");
    EXPECT_EQ(map.value("xesam:artist").toStringList(), QStringList{"Guest"});
    EXPECT_EQ(map.value("xesam:albumArtist").toStringList(), QStringList{"Veskor"});
    // 65 s from the fixture's position, in microseconds.
    EXPECT_EQ(controls.position(), 65LL * 1000000);

    // A track without a performer of its own has the disc's.
    mci->setReply("info cd artist track 2", "");
    EXPECT_EQ(controls.metadata().value("xesam:artist").toStringList(), QStringList{"Veskor"});
}

// With no CD text replies, the text keys are left out of the map rather than set empty.
TEST_F(MediaControlsTest, WithoutCdTextOrDiscTheMetadataSaysOnlyWhatIsKnown) {
    mci->setReply("status cd length track 2", "01:00:00");
    QVariantMap map = controls.metadata();
    EXPECT_EQ(map.value("xesam:trackNumber").toInt(), 2);
    for (const char* key : {"xesam:title", "xesam:album", "xesam:artist", "xesam:albumArtist"})
        EXPECT_FALSE(map.contains(key)) << key;

    // When the track count and position queries fail with DeviceNotReady, metadata is empty, all
    // the can-do queries are false, and next and previous send nothing.
    mci->setReply("status cd number of tracks wait", "", platform::MciError::DeviceNotReady);
    mci->setReply("status cd position", "", platform::MciError::DeviceNotReady);
    EXPECT_TRUE(controls.metadata().isEmpty());
    EXPECT_FALSE(controls.canPlay());
    EXPECT_FALSE(controls.canSeek());
    EXPECT_FALSE(controls.canGoNext());
    mci->clearCalls();
    controls.next();
    controls.previous();
    EXPECT_EQ(mci->actions(), QStringList{});
}

// The file's length and position come in milliseconds, so 5000 and 1250 become 5,000,000 and
// 1,250,000 µs. The file has no track number.
TEST_F(MediaControlsTest, InMediaModeTheFileIsTheTrackAndPreviousDoesNothing) {
    engine.FilePlay("/music/some.ogg", "some.ogg");
    mediaMode("playing");
    mci->setReply("status MM length", "5000");
    mci->setReply("status MM position", "1250");
    const QVariantMap map = controls.metadata();
    EXPECT_EQ(map.value("xesam:title").toString(), "some.ogg");
    EXPECT_EQ(map.value("mpris:length").toLongLong(), 5000000);
    EXPECT_FALSE(map.contains("xesam:trackNumber"));
    EXPECT_EQ(controls.position(), 1250000);
    EXPECT_TRUE(controls.canGoNext());
    EXPECT_FALSE(controls.canGoPrevious());

    // In media mode, next calls the engine's next-track handler once instead of sending a device
    // command, and previous does nothing.
    int nextEntries = 0;
    engine.setNextTrackHandler([&] { ++nextEntries; });
    mci->clearCalls();
    controls.previous();
    controls.next();
    EXPECT_EQ(mci->actions(), QStringList{});
    EXPECT_EQ(nextEntries, 1);
}

// The loop status is the options' "RepeatDisc" switch; one track on repeat is no mode of the
// player, so "Track" is refused rather than taken for the whole disc.
TEST_F(MediaControlsTest, LoopStatusIsTheRepeatDiscSwitch) {
    // Only the exact strings "None" and "Playlist" are taken. "Track", lowercase "playlist" and ""
    // are refused and leave the stored value as it was: from True, they keep True; after None,
    // "Track" keeps False.
    EXPECT_EQ(controls.loopStatus(), "None");
    settings.save("RepeatDisc", "True");
    EXPECT_EQ(controls.loopStatus(), "Playlist");

    const std::pair<QString, QString> cases[] = {
        {"None", "False"}, {"Playlist", "True"}, {"Track", "True"},  {"playlist", "True"},
        {"", "True"},      {"None", "False"},    {"Track", "False"},
    };
    for (const auto& [asked, kept] : cases) {
        const bool taken = asked == "None" || asked == "Playlist";
        EXPECT_EQ(controls.setLoopStatus(asked), taken) << asked.toStdString();
        EXPECT_EQ(settings.text("RepeatDisc", "-"), kept) << asked.toStdString();
    }
}

// A move plays on from the new place in the track playing, the whole disc after it as Play
// does; a paused disc stays paused there. Out of the track or with no track it does nothing.
TEST_F(MediaControlsTest, SeekAndSetPositionMoveWithinTheDiscsTrack) {
    // Track 2 is 200.2 s long, and the fixture puts play at 65 s into it. 10 s becomes
    // 02:00:10:00. 125.5 s is 2 min 5 s plus 0.5 s, which is 37.5 frames, truncated to 37. A
    // paused disc is played there and then paused again.
    mci->setReply("status cd length track 2", "03:20:15");
    const QString track2 = "/org/quillon/track/2";
    constexpr qint64 second = 1000000;
    struct Case {
        const char* what;
        QString mode;
        std::function<bool()> move;
        QStringList sent;
    };
    // Refused cases: another track's id, a negative time, 201 s (past the 200.2 s end) and a
    // stopped disc. A relative seek from 65 s goes +5 to 1:10 and -5 to 1:00, and -100 is held at
    // 0:00.
    const Case cases[] = {
        {"to 10 s",
         "playing",
         [&] { return controls.setPosition(track2, 10 * second); },
         {"play cd from 02:00:10:00"}},
        {"to 10 s paused",
         "paused",
         [&] { return controls.setPosition(track2, 10 * second); },
         {"play cd from 02:00:10:00", "pause cd"}},
        {"to 125.5 s",
         "playing",
         [&] { return controls.setPosition(track2, 125'500'000); },
         {"play cd from 02:02:05:37"}},
        {"another track",
         "playing",
         [&] { return controls.setPosition("/org/quillon/track/3", 10 * second); },
         {}},
        {"before the start", "playing", [&] { return controls.setPosition(track2, -1); }, {}},
        {"past the end", "playing", [&] { return controls.setPosition(track2, 201 * second); }, {}},
        {"stopped", "stopped", [&] { return controls.setPosition(track2, 10 * second); }, {}},
        {"5 s on",
         "playing",
         [&] { return controls.seek(5 * second); },
         {"play cd from 02:01:10:00"}},
        {"5 s back paused",
         "paused",
         [&] { return controls.seek(-5 * second); },
         {"play cd from 02:01:00:00", "pause cd"}},
        {"back before the start",
         "playing",
         [&] { return controls.seek(-100 * second); },
         {"play cd from 02:00:00:00"}},
        {"seek stopped", "stopped", [&] { return controls.seek(5 * second); }, {}},
    };
    for (const Case& c : cases) {
        mci->clearCalls();
        cdMode(c.mode);
        // Each move returns true exactly when it sent commands.
        EXPECT_EQ(c.move(), !c.sent.isEmpty()) << c.what;
        EXPECT_EQ(mci->actions(), c.sent) << c.what;
    }
    EXPECT_EQ(discsPlayed(), 5) << "a move is no new start";
}

// The track is 70 s, and 65 s plus 10 s passes its end, so the seek steps to track 3 and returns
// false.
TEST_F(MediaControlsTest, SeekingPastTheTrackGoesToTheNextOne) {
    mci->setReply("status cd length track 2", "01:10:00");
    cdMode("playing");
    EXPECT_FALSE(controls.seek(10 * 1000000LL));
    EXPECT_EQ(mci->actions(), (QStringList{"stop cd wait", "seek cd to  3", "play cd"}));
}

// Seeks are in milliseconds: +1 s from 1250 ms gives 2250, then Play MM, with Pause MM after it
// when the file was paused. A disc track id, or 6 s past the 5 s file, is refused.
TEST_F(MediaControlsTest, InMediaModeTheFileMovesAndStaysPaused) {
    engine.FilePlay("/music/some.ogg", "some.ogg");
    mci->setReply("status MM length", "5000");
    mci->setReply("status MM position", "1250");
    EXPECT_TRUE(controls.canSeek());
    struct Case {
        QString mode;
        std::function<bool()> move;
        QStringList sent;
    };
    const Case cases[] = {
        {"playing", [&] { return controls.seek(1000000); }, {"seek MM to 2250", "Play MM"}},
        {"paused",
         [&] { return controls.setPosition("/org/quillon/file", 4000000); },
         {"seek MM to 4000", "Play MM", "Pause MM"}},
        {"playing", [&] { return controls.setPosition("/org/quillon/track/1", 4000000); }, {}},
        {"playing", [&] { return controls.setPosition("/org/quillon/file", 6000000); }, {}},
    };
    for (const Case& c : cases) {
        mci->clearCalls();
        mediaMode(c.mode);
        EXPECT_EQ(c.move(), !c.sent.isEmpty()) << c.mode.toStdString();
        EXPECT_EQ(mci->actions(), c.sent) << c.mode.toStdString();
    }
}

// Lengths are read as minutes:seconds:frames. Trailing NUL characters after valid text are
// ignored, so "00:02:00" is 2 s. Text that is all NULs, holds non-digits or has only two fields
// reads as 0.
TEST_F(MediaControlsTest, TrackLengthsReadAsTheDeviceGivesThem) {
    const std::pair<QString, qint64> cases[] = {
        {"03:20:15", (200LL * 75 + 15) * 1000000 / 75},
        {QString("00:02:00") + QString(22, QChar(0)), 2000000},
        {QString(30, QChar(0)), 0},
        {"ab:cd:ef", 0},
        {"03:20", 0},
    };
    for (const auto& [text, micros] : cases)
        EXPECT_EQ(MediaControls::trackLengthMicroseconds(text), micros) << text.toStdString();
}

} // namespace
