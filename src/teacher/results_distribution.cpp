/*
 * Counts stored runs per level into 10-second bands and formats them as star bars.
 * DistributionBuilder::add counts each valid run straight into its level's band and keeps the
 * fastest time per level and student. finish then adds those fastest times to the best-run bands.
 * readDistribution feeds every record of the store through one builder, and the two line functions
 * turn one level's counts into a heading plus one bar per band.
 */
#include "teacher/results_distribution.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <span>

#include "shell/spaces.h"
#include "store/result_record.h"
#include "store/results_store.h"

namespace tsubura {

namespace {

// For example, 25 seconds lands in band 2, and a timed-out 99999 gives 9999, which is capped to
// the last band.
int band(std::int32_t seconds, int last) { return int(std::min<std::int32_t>(seconds / 10, last)); }

// Bars of one level: a star stands for `scale` runs, where the fullest band has ten to nineteen
// stars (or one star a run when no band reaches ten).
QStringList bandLines(const QString &heading, std::span<const int> counts) {
    // The count arrays have a fixed, non-zero size, so max_element always points at an element.
    const int fullest = *std::max_element(counts.begin(), counts.end());
    // For example, a fullest band of 57 gives a scale of 5, and that band then gets bandStars(57,
    // 5) = 11 stars.
    const int scale = std::max(1, fullest / 10);
    QStringList lines{heading + QStringLiteral("（★=%1）").arg(scale)};
    for (std::size_t b = 0; b < counts.size(); ++b) {
        // The label is the band's first second with a leading space, in four characters: "1000" keeps its last four.
        lines << rightAligned(QLatin1Char(' ') + QString::number(b * 10), 4) + QStringLiteral("～") +
                     QString(bandStars(counts[b], scale), QChar(0x2605));
    }
    return lines;
}

bool validLevel(int level) { return level >= 1 && level < kLevelSlots; }

}  // namespace

// This is count / scale plus one half, floored. At scale 5, a count of 7 gives 19 / 10 = 1 star
// and a count of 8 gives 21 / 10 = 2. At scale 2, a count of 5 gives 12 / 4 = 3, so halves round
// up.
int bandStars(int count, int scale) { return (2 * count + scale) / (2 * scale); }

void DistributionBuilder::add(int level, int student, std::int32_t seconds) {
    if (!validLevel(level) || seconds < 0) return;
    const std::size_t l = std::size_t(level);
    ++counts_.runs[l];
    ++counts_.allRuns[l][std::size_t(band(seconds, kLastAllRunsBand))];
    // The level takes the upper 16 bits and the student the lower 16. The uint16 cast keeps a
    // negative student from spilling into the level bits, and finish recovers the level with key
    // >> 16.
    const std::uint32_t key = std::uint32_t(level) << 16 | std::uint16_t(student);
    // The first run of a pair is inserted as it is; later runs replace it only when they are
    // faster.
    const auto [entry, added] = best_.try_emplace(key, seconds);
    if (!added && seconds < entry->second) entry->second = seconds;
}

ResultsDistribution DistributionBuilder::finish() const {
    // finish works on a copy, so the builder is left unchanged.
    ResultsDistribution out = counts_;
    for (const auto &[key, seconds] : best_)
        ++out.bestRuns[key >> 16][std::size_t(band(seconds, kLastBestRunBand))];
    return out;
}

std::optional<SystemError> readDistribution(const ResultsStore &store, ResultsDistribution *out) {
    DistributionBuilder builder;
    const std::optional<SystemError> error =
        store.scanNewest(std::numeric_limits<std::int64_t>::max(), [&builder](const char *records, int count, std::int64_t) {
            for (int k = 0; k < count; ++k) {
                const ResultNumbers n = unpackNumbers(records + k * kRecordSize);
                builder.add(n.level, n.studentNo, n.seconds);
            }
            return true;
        });
    // Any other error returns before *out is written, leaving the caller's earlier distribution as
    // it was.
    if (error && error->number != ENOENT) return error;
    *out = builder.finish();
    return std::nullopt;
}

QStringList allRunsLines(const ResultsDistribution &distribution, int level) {
    // A row outside the valid levels, such as level 0, gets an empty list rather than an
    // out-of-range index.
    if (!validLevel(level)) return {};
    const std::size_t l = std::size_t(level);
    return bandLines(QStringLiteral("レベル%1 今まで%2回  ").arg(level).arg(distribution.runs[l]), distribution.allRuns[l]);
}

QStringList bestRunsLines(const ResultsDistribution &distribution, int level) {
    if (!validLevel(level)) return {};
    return bandLines(QStringLiteral("レベル%1 ").arg(level), distribution.bestRuns[std::size_t(level)]);
}

}  // namespace tsubura
