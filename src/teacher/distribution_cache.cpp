#include "teacher/distribution_cache.h"

namespace tsubura {

namespace {

// File times tick coarsely (a few milliseconds here, seconds on some shares): a change written
// in the same tick as the read would leave the stamp as it was. A stamp that young is not
// trusted, and the next look reads the file again.
constexpr auto kSettledAfter = std::chrono::seconds(2);

}  // namespace

DistributionCache::Stamp DistributionCache::stampNow() const {
    const std::filesystem::path file(store_.path().toStdU16String());
    std::error_code error;
    Stamp stamp;
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error) return stamp;  // missing or unreadable: no stamp to trust, the read decides
    stamp.size = std::filesystem::file_size(file, error);
    stamp.exists = !error;
    return stamp;
}

const ResultsDistribution *DistributionCache::current(SystemError *error) {
    // Taken before the read, so a run appended meanwhile changes the stamp and is read next time.
    const Stamp before = stampNow();
    if (stamp_ && before.exists && *stamp_ == before) return &distribution_;

    stamp_.reset();
    ++reads_;
    if (std::optional<SystemError> failed = readDistribution(store_, &distribution_)) {
        distribution_ = {};
        if (error) *error = *failed;
        return nullptr;
    }
    if (before.exists && before.modified + kSettledAfter < std::filesystem::file_time_type::clock::now())
        stamp_ = before;
    return &distribution_;
}

}  // namespace tsubura
