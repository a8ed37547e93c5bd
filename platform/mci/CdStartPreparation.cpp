/*
 * Reads the configured drive's table of contents, and starts GStreamer when a disc is ready, on a
 * thread held by a function-local static whose destructor joins it at exit. begin() starts that
 * thread only when no thread or result exists yet; take() joins it and hands the result over once,
 * only for the matching device.
 */
#include "platform/mci/CdStartPreparation.h"

#include "platform/StartupTrace.h"
#include "platform/mci/GstSupport.h"

#include <mutex>
#include <thread>

namespace quillon::platform {
namespace {

struct Preparation {
    std::mutex mutex;
    std::thread thread;
    QString device;
    std::optional<CdStartPreparation::Disc> disc;

    // GStreamer torn down at exit under a set-up still running would crash the exit.
    ~Preparation() {
        if (thread.joinable())
            thread.join();
    }
};

Preparation& preparation() {
    static Preparation instance;
    return instance;
}

} // namespace

void CdStartPreparation::begin() {
    Preparation& p = preparation();
    std::lock_guard lock(p.mutex);
    if (p.thread.joinable() || p.disc)
        return;
    p.device = configuredCdDevice();
    // The device is captured by value, so the thread never reads p.device, which take() clears.
    p.thread = std::thread([&p, device = p.device] {
        Disc disc;
        disc.status = readCdToc(device, disc.toc);
        StartupTrace::mark("disc contents read ahead");
        if (disc.status == CdDiscStatus::Ready)
            ensureGStreamer();
        p.disc = std::move(disc);
    });
}

std::optional<CdStartPreparation::Disc> CdStartPreparation::take(const QString& device) {
    Preparation& p = preparation();
    std::lock_guard lock(p.mutex);
    if (p.thread.joinable())
        p.thread.join();
    if (!p.disc || device != p.device)
        return std::nullopt;
    std::optional<Disc> disc = std::move(p.disc);
    p.disc.reset();
    p.device.clear();
    return disc;
}

} // namespace quillon::platform
