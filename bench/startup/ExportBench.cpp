// "saffin export FOLDER" as a user runs it on a realistic store of 10,000 and 100,000 recipes, the
// process's start and end included, beside the bare work in the same run: a copy of the folder it
// wrote ("cp -r") and one sync. Both read what they need from memory, as for the user whose store
// and fresh export are in the file cache.
#include "bench/startup/PortableInstall.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Milliseconds the command took; the benchmark fails on a non-zero exit.
double timedRun(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ExportEveryRecipeAsFolders(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    preparePortableInstall(folder, int(state.range(0)));
    std::vector<double> exports, copies;
    for (auto _ : state) {
        const QString exported = folder + QStringLiteral("Export"), copied = folder + QStringLiteral("Copy");
        exports.push_back(
            timedRun(state, folder + QStringLiteral("saffin"), {QStringLiteral("export"), exported}));
        copies.push_back(timedRun(state, QStringLiteral("cp"), {QStringLiteral("-r"), exported, copied}) +
                         timedRun(state, QStringLiteral("sync"), {}));
        state.SetIterationTime(exports.back() / 1e3);
        QDir(exported).removeRecursively();
        QDir(copied).removeRecursively();
        timedRun(state, QStringLiteral("sync"), {});
    }
    state.counters["export_ms"] = median(exports);
    state.counters["copy_and_sync_ms"] = median(copies);
    state.counters["ratio"] = median(exports) / median(copies); // target: at most 2
}
BENCHMARK(BM_ExportEveryRecipeAsFolders)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
