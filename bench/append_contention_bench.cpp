// Eight processes appending 500 results each to one results file at once, against one process
// appending alone: how long one append takes (open, lock, write, flush, close), its 99th
// percentile and its worst. A plain timing table: the processes run side by side, which one
// Google Benchmark loop cannot express.
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "store/result_record.h"
#include "store/results_store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double mean = 0, median = 0, p99 = 0, worst = 0;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Figures f;
    for (double m : ms) f.mean += m;
    f.mean /= double(ms.size());
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    f.worst = ms.back();
    return f;
}

// Child: appends `count` records and writes each append's milliseconds to `out`.
// `stepMs`: how long the waiter's own pause lasts (the windows let events run in 10 ms steps).
[[noreturn]] void appendAndReport(const QString &path, int process, int count, int stepMs, int out) {
    const tsubura::Pause pause = [stepMs](int) { ::usleep(useconds_t(stepMs) * 1000); };
    std::vector<double> ms;
    ms.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto record = tsubura::makeResultRecord(QDateTime::currentDateTime(), process + 1, 1, i, QStringLiteral("12345"));
        const auto start = Clock::now();
        if (tsubura::ResultsStore::atPath(path, {tsubura::OpenMode::CreateIfMissing, pause}).append(record)) std::_Exit(1);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const auto bytes = ssize_t(ms.size() * sizeof(double));
    if (::write(out, ms.data(), std::size_t(bytes)) != bytes) std::_Exit(1);
    std::_Exit(0);
}

// Runs `processes` appenders at once on a fresh file; every append's milliseconds.
std::vector<double> run(int processes, int appends, int stepMs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(tsubura::kResultsFileName);
    std::vector<int> pipes;
    for (int p = 0; p < processes; ++p) {
        int fds[2];
        if (::pipe(fds) != 0) std::exit(2);
        if (::fork() == 0) {
            ::close(fds[0]);
            appendAndReport(path, p, appends, stepMs, fds[1]);
        }
        ::close(fds[1]);
        pipes.push_back(fds[0]);
    }
    std::vector<double> all;
    for (int fd : pipes) {
        std::vector<double> ms(static_cast<std::size_t>(appends));
        std::size_t got = 0;
        const std::size_t wanted = ms.size() * sizeof(double);
        while (got < wanted) {
            const ssize_t n = ::read(fd, reinterpret_cast<char *>(ms.data()) + got, wanted - got);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ::close(fd);
        if (got != wanted) {
            std::fprintf(stderr, "an appending process failed\n");
            std::exit(1);
        }
        all.insert(all.end(), ms.begin(), ms.end());
    }
    int status = 0;
    while (::wait(&status) > 0) {
    }
    return all;
}

void print(const char *label, const Figures &f) {
    std::printf("%-36s %8.3f %8.3f %8.3f %8.3f\n", label, f.mean, f.median, f.p99, f.worst);
}

}  // namespace

int main(int argc, char **argv) {
    const int appends = argc > 1 ? std::atoi(argv[1]) : 500;
    const Figures alone = figuresOf(run(1, appends, 1));
    const Figures eight = figuresOf(run(8, appends, 1));
    const Figures eightWindows = figuresOf(run(8, appends, 10));
    std::printf("%d appends per process; milliseconds per append\n", appends);
    std::printf("%-36s %8s %8s %8s %8s\n", "", "mean", "median", "p99", "worst");
    print("1 process (baseline)", alone);
    print("8 processes at once, 1 ms pauses", eight);
    print("8 processes at once, 10 ms pauses", eightWindows);
    // Seven others' appends are the most a fair turn can wait for.
    std::printf("worst / (8 x baseline mean) = %.2f and %.2f\n", eight.worst / (8 * alone.mean),
                eightWindows.worst / (8 * alone.mean));
    return 0;
}
