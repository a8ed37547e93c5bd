// What playing a CD costs: CPU and memory while a track plays, the time from "play cd" to the
// first sound at the sink, and the main window's tick of status queries. Plays the demo disc
// into a fake sink that keeps real time, as a sound card would.
#include "platform/mci/CdAudioDevice.h"
#include "platform/mci/MciCommandInterpreter.h"
#include "player/CDengine.h"

#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <ctime>

using namespace quillon;
using namespace quillon::platform;

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void useDemoDisc() {
    qputenv("QUILLON_CD_DEVICE", QUILLON_DEMO_CUE);
    qputenv("QUILLON_AUDIO_SINK", "fakesink sync=true name=benchsink signal-handoffs=true");
}

std::shared_ptr<MciCommandInterpreter> openDisc() {
    useDemoDisc();
    auto mci = std::make_shared<MciCommandInterpreter>();
    mci->send("open cdaudio alias cd wait shareable", 0);
    mci->send("set cd time format tmsf wait", 0);
    return mci;
}

// CPU time of the whole process, as a share of one core, while a track plays for 10 s.
void BM_CpuWhilePlaying(benchmark::State& state) {
    auto mci = openDisc();
    mci->send("play cd", 0);
    QThread::msleep(500); // past the start
    for (auto _ : state) {
        const double cpu = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QThread::msleep(10000);
        state.counters["cpu_percent_of_core"] =
            100.0 * (processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    mci->send("close all", 0);
}
BENCHMARK(BM_CpuWhilePlaying)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// From sending "play cd" to the first buffer the sink renders (in time with the clock).
void BM_PlayToFirstSound(benchmark::State& state) {
    auto mci = openDisc();
    mci->send("play cd", 0); // makes the pipeline
    auto* device = dynamic_cast<CdAudioDevice*>(mci->device("cd"));
    GstElement* sink = gst_bin_get_by_name(GST_BIN(device->pipeline()), "benchsink");
    std::atomic<bool> sounded{false};
    g_signal_connect(sink, "handoff",
                     G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer flag) {
                         static_cast<std::atomic<bool>*>(flag)->store(true);
                     }),
                     &sounded);
    int track = 1;
    for (auto _ : state) {
        state.PauseTiming();
        mci->send("seek cd to " + QString::number(track), 0);
        track = track % 4 + 1;
        sounded = false;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        mci->send("play cd", 0);
        while (!sounded)
            std::this_thread::yield();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_signal_handlers_disconnect_matched(sink, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                         &sounded);
    gst_object_unref(sink);
    mci->send("close all", 0);
}
BENCHMARK(BM_PlayToFirstSound)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The eight queries of one tick of the main window, with the disc playing.
void BM_TickStatusQueries(benchmark::State& state) {
    auto mci = openDisc();
    CDengine engine(mci);
    engine.PlayTrack(2);
    QThread::msleep(300);
    int16_t minutes = 0, seconds = 0;
    for (auto _ : state) {
        engine.Maintain();                    // position, mode
        engine.GetCDLength(minutes, seconds); // disc length
        benchmark::DoNotOptimize(engine.CheckIfPlaying());
        benchmark::DoNotOptimize(engine.GetTrackLength(uint8_t(engine.Track())));
        benchmark::DoNotOptimize(engine.GetTrackLength(uint8_t(engine.Track())));
        benchmark::DoNotOptimize(engine.GetNumTracks());
        benchmark::DoNotOptimize(engine.CheckIfPlaying());
    }
    mci->send("close all", 0);
}
BENCHMARK(BM_TickStatusQueries)->Unit(benchmark::kMicrosecond);

} // namespace
