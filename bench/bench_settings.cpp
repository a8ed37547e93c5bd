// The cost of the settings store: the player's one-second tick reads six settings.
#include "player/settings/FileSettingsStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString kApp = QStringLiteral("Quillon");
const QString kValue = QStringLiteral("Value");

// A file of the size the suite keeps: a few dozen settings.
void fill(quillon::FileSettingsStore& store) {
    for (int i = 0; i < 40; ++i)
        store.Save(kApp, QStringLiteral("Setting%1").arg(i), kValue,
                   QStringLiteral("value %1").arg(i));
}

void ReadUnchanged(benchmark::State& state) {
    QTemporaryDir dir;
    quillon::FileSettingsStore store(dir.path());
    fill(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Read(kApp, QStringLiteral("Setting7"), kValue, {}));
}
BENCHMARK(ReadUnchanged);

// Another process's store writes between two reads, so every read picks up a new file.
void ReadAfterAnotherWriter(benchmark::State& state) {
    QTemporaryDir dir;
    quillon::FileSettingsStore reader(dir.path());
    quillon::FileSettingsStore writer(dir.path());
    fill(writer);
    int n = 0;
    for (auto _ : state) {
        writer.Save(kApp, QStringLiteral("ChangeSkin"), kValue, (++n & 1) ? "True" : "False");
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reader.Read(kApp, QStringLiteral("ChangeSkin"), kValue, {}));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(ReadAfterAnotherWriter)->UseManualTime();

void Save(benchmark::State& state) {
    QTemporaryDir dir;
    quillon::FileSettingsStore store(dir.path());
    fill(store);
    int n = 0;
    for (auto _ : state)
        store.Save(kApp, QStringLiteral("Xpos"), kValue, QString::number(++n));
}
BENCHMARK(Save);

} // namespace
