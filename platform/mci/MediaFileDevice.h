#pragma once

#include "platform/mci/GstSupport.h"
#include "platform/mci/MciDevice.h"

#include <memory>

namespace quillon::platform {

// A media file played by GStreamer's playbin: sound to the same sink as the CD, pictures of a
// video file to a window of their own.
class MediaFileDevice : public MciDevice {
public:
    // Opens and prerolls the file; null with the reason in `error` when it cannot be played.
    static std::unique_ptr<MediaFileDevice> open(const QString& path, uint32_t& error);
    ~MediaFileDevice() override;

    MciResult execute(const MciCommand& command) override;

private:
    enum class Motion { Stopped, Playing, Paused };
    explicit MediaFileDevice(GstElement* playbin);
    void poll();
    MciResult status(const MciCommand& command);
    bool queryTime(bool duration, gint64& value) const;

    GstRef<GstElement> m_playbin;
    GstRef<GstBus> m_bus;
    Motion m_motion = Motion::Stopped;
    bool m_ended = false;
};

} // namespace quillon::platform
