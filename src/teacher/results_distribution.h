#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "shell/shared_state.h"
#include "store/system_error.h"

namespace tsubura {

class ResultsStore;

constexpr int kLastAllRunsBand = 100;  // "1000": 1000 seconds and slower, timed-out runs too
constexpr int kLastBestRunBand = 30;   // " 300"

// How the stored runs of every level spread over 10-second bands: all runs, and each student's
// best (fastest) run. Index = level.
struct ResultsDistribution {
    std::array<int, kLevelSlots> runs{};
    std::array<std::array<int, kLastAllRunsBand + 1>, kLevelSlots> allRuns{};
    std::array<std::array<int, kLastBestRunBand + 1>, kLevelSlots> bestRuns{};
};

// Collects the runs one by one, then counts each student's best run.
class DistributionBuilder {
public:
    // Runs without a level (0) are not counted, nor runs that no level or band can hold (a
    // level outside 1..35, a negative time: damaged records).
    void add(int level, int student, std::int32_t seconds);
    ResultsDistribution finish() const;

private:
    ResultsDistribution counts_;
    std::unordered_map<std::uint32_t, std::int32_t> best_;  // (level, student) -> fastest
};

// Every run of the results file, read block by block under the store's lock. A missing file is
// a school without runs yet.
std::optional<SystemError> readDistribution(const ResultsStore &store, ResultsDistribution *out);

// The all-runs list of `level`: its heading line, then one line per band "   0～★★" to "1000～".
QStringList allRunsLines(const ResultsDistribution &distribution, int level);
// The best-run list: heading line, then bands "   0～" to " 300～".
QStringList bestRunsLines(const ResultsDistribution &distribution, int level);

// How many stars a band count gets at `scale` stars per run: count / scale rounded, halves up.
int bandStars(int count, int scale);

}  // namespace tsubura
