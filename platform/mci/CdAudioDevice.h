#pragma once

#include "platform/mci/CdDisc.h"
#include "platform/mci/CdSectorSource.h"
#include "platform/mci/GstSupport.h"
#include "platform/mci/MciDevice.h"

#include <memory>
#include <optional>

namespace quillon::platform {

class CdDriveWatcher;
class CdStreamer;

// The audio-CD device: the table of contents from libcdio, sound by digital extraction pushed
// through GStreamer (appsrc ! audioconvert ! audioresample ! sink). Status queries answer from
// the cached table of contents and the pipeline's clock, never from the drive.
class CdAudioDevice : public MciDevice {
public:
    // `device`: a drive's node or a .cue image; empty when the machine has no drive. `open`
    // gives the sector reader (the disc's own by default).
    explicit CdAudioDevice(const QString& device, CdSectorSourceFactory open = {});
    ~CdAudioDevice() override;

    MciResult execute(const MciCommand& command) override;

    // The pipeline once something was played (null before): benchmarks look at its sink.
    GstElement* pipeline() const { return m_pipeline.get(); }

private:
    enum class TimeFormat { Msf, Tmsf, Milliseconds };
    enum class Motion { Stopped, Playing, Paused };

    MciResult status(const MciCommand& command);
    MciResult info(const MciCommand& command);
    MciResult play(const MciCommand& command);
    MciResult seek(const MciCommand& command);
    MciResult set(const MciCommand& command);
    MciResult door(bool open, bool wait);

    void poll();
    bool ready() const { return m_discStatus == CdDiscStatus::Ready; }
    bool ensurePipeline();
    void startPlaying(int32_t from, int32_t to);
    void stopPlaying();
    int32_t position();

    QString formatPosition(int32_t lsn) const;
    QString formatLength(int32_t sectors) const;
    // A position in the current time format; a value past the disc is out of range.
    std::optional<int32_t> parsePosition(const QString& text, uint32_t& error) const;
    // A track number of this disc; sets error to the command set's code when it is none.
    int parseTrack(const QString& text, uint32_t& error) const;

    const QString m_device;
    const CdSectorSourceFactory m_openReader;
    CdDiscStatus m_discStatus = CdDiscStatus::NoDrive;
    CdToc m_toc;
    uint64_t m_discSerial = 0;
    std::unique_ptr<CdDriveWatcher> m_watcher;

    TimeFormat m_format = TimeFormat::Msf;
    Motion m_motion = Motion::Stopped;
    int32_t m_position = 0; // where a stopped disc is
    int32_t m_from = 0;     // the range being played
    int32_t m_to = 0;

    GstRef<GstElement> m_pipeline;
    GstRef<GstBus> m_bus;
    std::unique_ptr<CdStreamer> m_streamer;
};

} // namespace quillon::platform
