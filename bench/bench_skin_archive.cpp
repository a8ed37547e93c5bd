// Installing a skin archive: a shipped skin from its export, and a bomb that unpacks densely up
// to the bound on the whole, the longest any refusal takes.
#include "optimizer/archive/SkinArchiveInstaller.h"
#include "optimizer/archive/SkinArchiveWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using quillon::optimizer::SkinArchiveInstaller;
using quillon::optimizer::SkinArchiveWriter;

void InstallShippedSkin(benchmark::State& state) {
    QTemporaryDir dir;
    const QString zip = dir.path() + QStringLiteral("/Orbit.zip");
    if (SkinArchiveWriter::write(QStringLiteral(QUILLON_PROGRAM_DIR "/Skins/Orbit"), zip)) {
        state.SkipWithError("no export of Orbit");
        return;
    }
    const QString skins = dir.path() + QStringLiteral("/program/Skins");
    const SkinArchiveInstaller installer(skins);
    for (auto _ : state) {
        if (!installer.install(zip).installed())
            state.SkipWithError("Orbit was not installed");
        state.PauseTiming();
        QDir(skins + QStringLiteral("/Orbit")).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(InstallShippedSkin)->Unit(benchmark::kMillisecond);

// Five files of zeros, each under the bound on a file, 75 MB in all: a deflated zip of about
// 75 KB that the ratio lets through, so that only the bound on the whole stops it.
void RefuseBombAtTheBound(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Bomb");
    QDir().mkpath(folder);
    const QByteArray zeros(15 << 20, '\0');
    for (int i = 0; i < 5; ++i) {
        QFile file(folder + QStringLiteral("/zeros%1.bmp").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(zeros) != zeros.size())
            state.SkipWithError("no room for the bomb's files");
    }
    const QString zip = dir.path() + QStringLiteral("/Bomb.zip");
    if (SkinArchiveWriter::write(folder, zip)) {
        state.SkipWithError("no bomb");
        return;
    }
    state.counters["archive_KB"] = double(QFileInfo(zip).size()) / 1024;
    const SkinArchiveInstaller installer(dir.path() + QStringLiteral("/program/Skins"));
    for (auto _ : state)
        if (installer.install(zip).installed())
            state.SkipWithError("the bomb was installed");
}
BENCHMARK(RefuseBombAtTheBound)->Unit(benchmark::kMillisecond);

} // namespace
