// The player's memory as the system counts it, on an X display: resident, proportional (shared
// pages divided among their users) and private, idle with no disc and while the demo disc plays.
#include "PlayerLaunch.h"
#include "PrivateDisplay.h"

#include <QThread>

#include <benchmark/benchmark.h>

namespace {

void measure(benchmark::State& state, PlayerLaunch::Disc disc) {
    PrivateDisplay display;
    PlayerLaunch player(display.name(), display.sessionBus(), disc);
    if (!display.ready() || !player.ready()) {
        state.SkipWithError("no private X display");
        return;
    }
    QProcess process;
    process.setProcessEnvironment(player.environment());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(player.program(), {});
    if (!display.waitForMappedWindow(10000)) {
        state.SkipWithError("the player showed no window");
        return;
    }
    ProcessMemory memory;
    for (auto _ : state) {
        // Past the start-up, into steady playing (or idling).
        QThread::sleep(4);
        memory = ProcessMemory::of(process.processId());
    }
    if (disc == PlayerLaunch::Disc::Demo)
        state.SetLabel("sound: " + PlayerLaunch::soundOutput().toStdString());
    process.kill();
    process.waitForFinished();
    state.counters["resident_MiB"] = memory.residentMiB;
    state.counters["proportional_MiB"] = memory.proportionalMiB;
    state.counters["private_MiB"] = memory.privateMiB;
    state.counters["private_dirty_MiB"] = memory.privateDirtyMiB;
}

void PlayerMemoryIdle(benchmark::State& state) {
    measure(state, PlayerLaunch::Disc::None);
}
BENCHMARK(PlayerMemoryIdle)->Iterations(1)->Unit(benchmark::kSecond);

void PlayerMemoryPlaying(benchmark::State& state) {
    measure(state, PlayerLaunch::Disc::Demo);
}
BENCHMARK(PlayerMemoryPlaying)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
