#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "store/results_store.h"
#include "teacher/results_distribution.h"

namespace tsubura {

// The distribution of the results file, read again only when the file's size or modification
// time has changed since it was read, so every key of the editor does not re-read 20000 runs.
class DistributionCache {
public:
    explicit DistributionCache(ResultsStore store) : store_(std::move(store)) {}

    // The distribution as the file holds it now; nothing, and *error filled, when it cannot be read.
    const ResultsDistribution *current(SystemError *error);

    // How often the file was read (for tests and benchmarks).
    int reads() const { return reads_; }
    const QString &path() const { return store_.path(); }

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;

    ResultsStore store_;
    ResultsDistribution distribution_;
    std::optional<Stamp> stamp_;  // of the file the distribution was read from; none: read again
    int reads_ = 0;
};

}  // namespace tsubura
