// Whole `tsubura-data` processes on an installation of 20000 results and 2000 students: summary,
// and a three-level report written as a PDF, against the same process doing nothing but start and
// print its usage.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "shell/text_file.h"
#include "store/results_store.h"

namespace {

// Creates the parent folder, then writes the lines; a write error is ignored and the path is
// returned either way.
QString writeText(const QString &path, const QStringList &lines) {
    QDir().mkpath(QFileInfo(path).path());
    tsubura::FileError error;
    tsubura::writeTextFile(path, lines, &error);
    return path;
}

// An installation with 2000 students and 20000 runs over a year; returns its program folder.
QString makeInstallation(const QString &root) {
    const QString data = root + QStringLiteral("/data/");
    QDir().mkpath(root + QStringLiteral("/ツブラ"));
    // The path file's first line names the data folder that the other files below live in.
    writeText(root + QStringLiteral("/パスデータ.txt"), {data, QStringLiteral("0,0,0,0,0,0,0,0,0")});
    writeText(data + QStringLiteral("共通データ.txt"), {QStringLiteral("4,12345教室,0,0,0,1234,0,0,0,0")});
    QStringList criteria{QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,")};
    // A heading line and then seven identical criteria lines, one for each level from 1 to 7.
    for (int level = 1; level <= 7; ++level) criteria << QStringLiteral("40,60,150,10,1.5,15,0,14,1,,,");
    writeText(data + QStringLiteral("ツブラ/タイム回数データ.txt"), criteria);
    QStringList roster;
    // Student numbers 1 to 2000, all born in 2015, each named after the number.
    for (int s = 1; s <= 2000; ++s) roster << QStringLiteral("%1,2015,0,0,\"生徒%1\",0,\"\",\"\"").arg(s);
    writeText(data + QStringLiteral("新名簿.txt"), roster);

    // A fixed seed, so every run builds the same students, levels and times.
    QRandomGenerator random(7);
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<tsubura::ResultRecord> records;
    for (int i = 0; i < 20000; ++i) {
        // Records lie 1500 s apart and end 1500 s before now. For example, i = 0 gives 20000 ×
        // 1500 = 30,000,000 s, about 347 days ago, and i = 19999 gives 1500 s ago.
        const QDateTime at = now.addSecs(-qint64(20000 - i) * 1500);
        records.push_back(tsubura::makeResultRecord(at, 1 + int(random.bounded(2000)), 1 + int(random.bounded(7)),
                                                    20 + int(random.bounded(60)), QStringLiteral("12345")));
    }
    tsubura::AppFolders folders;
    // Results go under data/ツブラ/, while the tool is pointed at root/ツブラ/.
    folders.programDataDir = data + QStringLiteral("ツブラ/");
    if (tsubura::ResultsStore(folders).appendAll(records)) std::abort();
    return root + QStringLiteral("/ツブラ/");
}

// Both statics are built once, on the first call, so the installation is made a single time.
// program only exists to force that construction.
QTemporaryDir &installationDir() {
    static QTemporaryDir dir;
    static const QString program = makeInstallation(dir.path());
    (void)program;
    return dir;
}

void runTool(benchmark::State &state, const QStringList &arguments) {
    const QString programDir = installationDir().path() + QStringLiteral("/ツブラ/");
    for (auto _ : state) {
        QProcess process;
        // TSUBURA_DATA_TOOL is expected to come from the build as the tool's path; each iteration
        // starts a fresh process.
        process.start(QStringLiteral(TSUBURA_DATA_TOOL), QStringList{QStringLiteral("--program-dir"), programDir} + arguments);
        // Waits up to 60 s. A non-zero exit code marks the benchmark as errored rather than
        // stopping it.
        process.waitForFinished(60000);
        if (process.exitCode() != 0) state.SkipWithError("tsubura-data failed");
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}

void BM_ProcessStartBaseline(benchmark::State &state) { runTool(state, {QStringLiteral("--help")}); }
void BM_Summary20000(benchmark::State &state) { runTool(state, {QStringLiteral("summary")}); }

// Real time is used because the work happens in a child process, which the benchmark process's CPU
// time would not include.
BENCHMARK(BM_ProcessStartBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Summary20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A teacher's PDF for the parents: three levels' figures and the pages, whole process.
void BM_ReportPdf20000(benchmark::State &state) {
    // Every iteration writes the same PDF path inside the temporary installation.
    const QString pdf = installationDir().path() + QStringLiteral("/report.pdf");
    runTool(state, {QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("17"), QStringLiteral("--levels"),
                    QStringLiteral("1,2,3"), QStringLiteral("--pdf"), pdf});
}
BENCHMARK(BM_ReportPdf20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Reports summary time against a bare start that only prints usage.
int main(int argc, char **argv) {
    return tsubura::bench::runWithRatio(argc, argv, "BM_Summary20000", "BM_ProcessStartBaseline",
                                        "ratio summary/process start");
}
