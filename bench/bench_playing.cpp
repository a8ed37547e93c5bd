// The cost of playing a CD: one tick of the main window while the demo disc plays, and the whole
// player program's processor time while it plays a track.
#include "player/CDengine.h"
#include "player/MainTick.h"
#include "player/PlayerActions.h"
#include "player/PlayerHost.h"
#include "player/settings/Settings.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

const QString kProgramFolder = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kDemoDisc = kProgramFolder + QStringLiteral("/demo/quillon-demo.cue");

// Windows that take what the tick gives them and cost nothing.
class QuietHost : public quillon::PlayerHost {
public:
    QString tip;
    void setCaption(const QString&) override {}
    void setDisplayText(const QString& text) override { benchmark::DoNotOptimize(text.data()); }
    void setDisplayToolTip(const QString&) override {}
    QString trayTip() const override { return tip; }
    void setTrayTip(const QString& text) override { tip = text; }
    void setInTray(bool) override {}
    void activateMainWindow() override {}
    float screenWidth() const override { return 19200; }
    float screenHeight() const override { return 15360; }
    quillon::TwipsRect mainWindow() const override { return {1500, 1500, 4500, 1500}; }
    void moveMainWindow(float, float) override {}
    quillon::TwipsRect playListWindow() override { return {1500, 3000, 3675, 3675}; }
    void movePlayListWindow(float, float) override {}
    void LoadSkin() override {}
    void UpdatePlayList() override {}
    void showPlayList() override {}
    void clearPlayList() override {}
    void vskAddExternalFile(const QString&) override {}
    void setPlayListTimer(bool) override {}
    void startProgram(const QString&) override {}
    void startProgram(const QString&, const QStringList&) override {}
    void endProgram() override {}
};

// Every switch the tick reads is on, so that it does all its steps but the hand-over.
void TickWhileADiscPlays(benchmark::State& state) {
    qputenv("QUILLON_CD_DEVICE", kDemoDisc.toUtf8());
    const quillon::Settings settings = quillon::Settings::shared();
    settings.saveBoolean(QStringLiteral("Docking"), true);
    settings.saveBoolean(QStringLiteral("PlayListSnap"), true);
    quillon::CDengine engine;
    QuietHost host;
    quillon::PlayerActions actions(engine, settings, host);
    quillon::MainTick tick(engine, settings, host, actions);
    engine.ReadyDevice();
    engine.setShowTime(true);
    engine.PlayTrack(2);
    for (auto _ : state)
        tick.run();
    if (!engine.CheckIfPlaying())
        state.SkipWithError("the demo disc does not play");
    engine.UnloadCD();
}
BENCHMARK(TickWhileADiscPlays)->Unit(benchmark::kMicrosecond);

// Processor time of a process and all its threads so far, in seconds.
double processorSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The real program on the demo disc, its sound going to a sink that keeps real time.
void PlayerWhilePlayingACdTrack(benchmark::State& state) {
    const quillon::Settings settings = quillon::Settings::shared();
    settings.save(QStringLiteral("Run6.0"), QStringLiteral("1"));
    settings.save(QStringLiteral("ShowTime"), QStringLiteral("True"));
    settings.save(QStringLiteral("CDs Played"), QStringLiteral("0"));
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_CD_DEVICE"), kDemoDisc);
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(kProgramFolder + QStringLiteral("/quillon"), {});
    if (!player.waitForStarted()) {
        state.SkipWithError("quillon does not start");
        return;
    }
    // Past the start-up, into steady playing.
    QThread::sleep(3);
    const int seconds = int(state.range(0));
    for (auto _ : state) {
        const double before = processorSeconds(player.processId());
        QThread::sleep(seconds);
        const double used = processorSeconds(player.processId()) - before;
        state.SetIterationTime(used);
        state.counters["percent_of_one_core"] = 100.0 * used / seconds;
    }
    if (settings.text(QStringLiteral("CDs Played"), QString()) != QLatin1String("1"))
        state.SkipWithError("the disc did not start playing");
    player.kill();
    player.waitForFinished();
}
BENCHMARK(PlayerWhilePlayingACdTrack)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
