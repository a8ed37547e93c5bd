#pragma once

#include "platform/mci/MciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

namespace quillon::test {

// Writes an audio-CD image of synthesised tracks of the given lengths in seconds ("3,2,2.5")
// with the demo-disc generator; returns the .cue path.
QString makeDiscImage(const QTemporaryDir& dir, const QString& lengths,
                      const QString& name = QStringLiteral("disc"));

// Sends a command that must succeed and returns its reply.
QString mciOk(platform::MciInterpreter& mci, const QString& command);

// Waits until "status <alias> mode" answers `mode`.
bool waitForMode(platform::MciInterpreter& mci, const QString& alias, const QString& mode,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs a gst-launch style pipeline (an encoder writing a test file) to its end.
void runGstPipeline(const QString& description);

// Writes an Ogg video of a test picture (Theora) and tone (Vorbis), `seconds` long.
void makeVideoClip(const QString& path, double seconds);

// The sample bytes of a WAV file (its "data" chunk); empty when it is no WAV.
QByteArray wavData(const QByteArray& wav);

} // namespace quillon::test
