// Removing one record from a results file of 20000 records (under the lock: read it, write the new
// file beside it, flush it, rename it over the old one), against its physical floor: copying the
// same file to a new one and flushing it. Prints the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "store/results_store.h"

namespace {

using namespace tsubura;

constexpr int kRecords = 20000;
constexpr std::size_t kMiddle = kRecords / 2;

struct Fixture {
    QTemporaryDir dir;
    AppFolders folders;
    std::vector<PackedRecord> records;  // the file's records as they stand

    Fixture() {
        folders.programDataDir = dir.path() + QLatin1Char('/');
        const QDateTime now(QDate(2024, 6, 10), QTime(14, 0));
        std::vector<ResultRecord> runs;
        for (int k = 0; k < kRecords; ++k) {
            runs.push_back(makeResultRecord(now.addSecs(k), 1 + k % 2000, 1 + k % 7, 20 + k % 60, QStringLiteral("12345")));
            records.push_back(packRecord(runs.back()));
        }
        if (ResultsStore(folders).appendAll(runs)) std::abort();
    }
    ResultsStore store() const { return ResultsStore(folders, {OpenMode::MustExist, sleepingPause()}); }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_RemoveOneRecord(benchmark::State &bench) {
    Fixture &f = fixture();
    const ResultsStore store = f.store();
    for (auto _ : bench) {
        if (store.remove(std::int64_t(kMiddle) + 1, f.records[kMiddle])) bench.SkipWithError("removal failed");
        // Back to 20000 records: the removed one comes again at the end.
        bench.PauseTiming();
        const PackedRecord removed = f.records[kMiddle];
        f.records.erase(f.records.begin() + std::ptrdiff_t(kMiddle));
        f.records.push_back(removed);
        if (store.append(unpackRecord(removed.data()))) bench.SkipWithError("append failed");
        bench.ResumeTiming();
    }
}

// The floor: the same file read and written whole as a new file beside it, flushed to disk.
void BM_CopyFileBaseline(benchmark::State &bench) {
    Fixture &f = fixture();
    const QByteArray from = QFile::encodeName(f.store().path());
    const QByteArray to = QFile::encodeName(f.folders.programDataDir + QStringLiteral("copy.dat"));
    std::vector<char> buffer;
    for (auto _ : bench) {
        const int in = ::open(from.constData(), O_RDONLY);
        struct stat st {};
        if (in < 0 || ::fstat(in, &st) != 0) bench.SkipWithError("open failed");
        buffer.resize(std::size_t(st.st_size));
        if (::pread(in, buffer.data(), buffer.size(), 0) != ssize_t(buffer.size())) bench.SkipWithError("short read");
        ::close(in);
        ::unlink(to.constData());  // a new file, as the removal writes
        const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (out < 0 || ::write(out, buffer.data(), buffer.size()) != ssize_t(buffer.size()) || ::fsync(out) != 0)
            bench.SkipWithError("write failed");
        ::close(out);
    }
}

BENCHMARK(BM_RemoveOneRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFileBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    return tsubura::bench::runWithRatio(argc, argv, "BM_RemoveOneRecord", "BM_CopyFileBaseline", "ratio remove/copy");
}
