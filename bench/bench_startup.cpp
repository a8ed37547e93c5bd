// The player's start-up as a user sees it: from launching the program to its first window being
// mapped on an X display, beside two yardsticks launched in the same rounds, a bare frameless
// Qt window (the cost of Qt and the X connection) and xterm. The programs take turns, each round
// starting with the next one, so that a slow spell of the machine falls on all of them.
#include "PlayerLaunch.h"
#include "PrivateDisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct Contender {
    std::string label;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    std::vector<double> ms;
};

// Milliseconds from launch to the first mapped window; negative when none was mapped.
double launchToFirstMappedWindow(PrivateDisplay& display, const Contender& contender) {
    QProcess process;
    process.setProcessEnvironment(contender.environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    display.forgetMappedWindows();
    QElapsedTimer clock;
    clock.start();
    process.start(contender.program, contender.arguments);
    const bool mapped = display.waitForMappedWindow(10000);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return mapped ? ms : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void LaunchToFirstMappedWindow(benchmark::State& state) {
    PrivateDisplay display;
    PlayerLaunch player(display.name(), display.sessionBus(), PlayerLaunch::Disc::Demo);
    if (!display.ready() || !player.ready()) {
        state.SkipWithError("no private X display");
        return;
    }
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    plain.insert(QStringLiteral("DISPLAY"), display.name());
    plain.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    plain.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), display.sessionBus());
    std::vector<Contender> contenders{
        {"quillon_ms", player.program(), {}, player.environment(), {}},
        {"bare_qt_window_ms", QStringLiteral(QUILLON_BENCH_TOOLS "/bare_window"), {}, plain, {}},
    };
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    if (!xterm.isEmpty())
        contenders.push_back({"xterm_ms", xterm, {}, plain, {}});

    const int rounds = int(state.range(0));
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t i = 0; i < contenders.size(); ++i) {
                Contender& contender = contenders[(round + i) % contenders.size()];
                const double ms = launchToFirstMappedWindow(display, contender);
                if (ms < 0) {
                    state.SkipWithError((contender.label + ": no window mapped").c_str());
                    return;
                }
                contender.ms.push_back(ms);
            }
        }
        state.SetIterationTime(median(contenders[0].ms) / 1000.0);
    }
    for (const Contender& contender : contenders)
        state.counters[contender.label] = median(contender.ms);
    state.counters["quillon_minus_bare_ms"] = median(contenders[0].ms) - median(contenders[1].ms);
    state.SetLabel("medians of " + std::to_string(rounds) +
                   " rotated rounds; sound: " + PlayerLaunch::soundOutput().toStdString());
}
BENCHMARK(LaunchToFirstMappedWindow)
    ->Arg(9)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
