#pragma once

#include "platform/mci/MciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

namespace quillon::test {

// Writes an audio-CD image of synthesised tracks of the given lengths in seconds ("3,2,2.5")
// with the demo-disc generator; returns the .cue path.
QString makeDiscImage(const QTemporaryDir& dir, const QString& lengths,
                      const QString& name = QStringLiteral("disc"));

// One track of a disc image written by writeDiscImage.
struct ImageTrack {
    bool audio;
    int sectors;
};

// Writes a BIN/CUE image of the given tracks, numbered from `firstTrack`: audio tracks hold
// quiet samples that differ from track to track, data tracks (MODE1/2352) hold full-scale bytes
// after each sector's sync header. Returns the .cue path.
QString writeDiscImage(const QTemporaryDir& dir, const QList<ImageTrack>& tracks,
                       int firstTrack = 1, const QString& name = QStringLiteral("mixed"));

// The bytes of track `index` (0-based) of an image written by writeDiscImage.
QByteArray imageTrackBytes(const QString& cue, const QList<ImageTrack>& tracks, int index);

// Sends a command that must succeed and returns its reply.
QString mciOk(platform::MciInterpreter& mci, const QString& command);

// Waits until "status <alias> mode" answers `mode`.
bool waitForMode(platform::MciInterpreter& mci, const QString& alias, const QString& mode,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Plays a whole 1-second disc image, made in `dir`, through the CD device into the sink `sink`
// describes as QUILLON_AUDIO_SINK (empty: the desktop's own output).
void playOneSecondDisc(const QTemporaryDir& dir, const QByteArray& sink);

// Runs a gst-launch style pipeline (an encoder writing a test file) to its end.
void runGstPipeline(const QString& description);

// Writes an Ogg video of a test picture (Theora) and tone (Vorbis), `seconds` long.
void makeVideoClip(const QString& path, double seconds);

// The sample bytes of a WAV file (its "data" chunk); empty when it is no WAV.
QByteArray wavData(const QByteArray& wav);

} // namespace quillon::test
