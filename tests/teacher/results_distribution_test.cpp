#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <filesystem>
#include <vector>

#include "store/result_record.h"
#include "store/results_store.h"
#include "teacher/distribution_cache.h"
#include "teacher/results_distribution.h"
#include "test_support.h"

namespace tsubura {
namespace {

struct StoredRun {
    int level;
    int student;
    std::int32_t seconds;
};

ResultsDistribution distributionOf(const std::vector<StoredRun> &runs) {
    DistributionBuilder builder;
    for (const StoredRun &r : runs) builder.add(r.level, r.student, r.seconds);
    return builder.finish();
}

QString stars(int n) { return QString(n, QChar(0x2605)); }

TEST(ResultsDistribution, ALevelWithoutRunsHasHeadingsScaleOneAndNoStars) {
    const ResultsDistribution d = distributionOf({{1, 1, 25}});
    const QStringList all = allRunsLines(d, 3);
    ASSERT_EQ(all.size(), 102);
    EXPECT_EQ(all[0], QStringLiteral("レベル3 今まで0回  （★=1）"));
    EXPECT_EQ(all[1], QStringLiteral("   0～"));
    EXPECT_EQ(all[2], QStringLiteral("  10～"));
    EXPECT_EQ(all[11], QStringLiteral(" 100～"));
    EXPECT_EQ(all[101], QStringLiteral("1000～"));
    const QStringList best = bestRunsLines(d, 3);
    ASSERT_EQ(best.size(), 32);
    EXPECT_EQ(best[0], QStringLiteral("レベル3 （★=1）"));
    EXPECT_EQ(best[31], QStringLiteral(" 300～"));
    for (const QStringList &lines : {all, best})
        for (const QString &line : lines.mid(1)) EXPECT_TRUE(line.endsWith(QStringLiteral("～"))) << line.toStdString();
}

// Each student's best run per level is the fastest, compared as numbers: 95 beats 100, although
// "100" comes first as plain text.
TEST(ResultsDistribution, BestRunsAreEachStudentsFastestPerLevel) {
    const ResultsDistribution d = distributionOf({
        {1, 1, 100}, {1, 1, 95},            // best 95: band 9
        {1, 2, 99999}, {1, 2, 99999},       // only timed out: the last band, once
        {1, 3, 99999}, {1, 3, 41},          // a time beats a time-out: band 4
        {2, 1, 7},                          // another level is another best
        {1, 4, 33}, {1, 4, 33},             // equal times count once
        {0, 5, 12},                         // no level: not a run of any
    });
    EXPECT_EQ(d.runs[1], 8);
    EXPECT_EQ(d.runs[2], 1);
    EXPECT_EQ(d.runs[0], 0);
    EXPECT_EQ(d.allRuns[1][10], 1);
    EXPECT_EQ(d.allRuns[1][9], 1);
    EXPECT_EQ(d.allRuns[1][kLastAllRunsBand], 3);
    std::array<int, kLastBestRunBand + 1> expected{};
    expected[9] = 1;
    expected[kLastBestRunBand] = 1;
    expected[4] = 1;
    expected[3] = 1;
    EXPECT_EQ(d.bestRuns[1], expected);
    EXPECT_EQ(d.bestRuns[2][0], 1);

    const QStringList all = allRunsLines(d, 1);
    EXPECT_EQ(all[0], QStringLiteral("レベル1 今まで8回  （★=1）"));
    EXPECT_EQ(all.last(), QStringLiteral("1000～") + stars(3));
    EXPECT_EQ(bestRunsLines(d, 1).last(), QStringLiteral(" 300～") + stars(1));
}

TEST(ResultsDistribution, DamagedRecordsAreLeftOut) {
    const ResultsDistribution d = distributionOf({{36, 1, 20}, {-1, 1, 20}, {1, 1, -5}, {1, -3, 20}, {1, 1, 2000000}});
    EXPECT_EQ(d.runs[1], 2);
    EXPECT_EQ(d.allRuns[1][2], 1);
    EXPECT_EQ(d.allRuns[1][kLastAllRunsBand], 1);
    EXPECT_EQ(d.bestRuns[1][2], 1);  // student -3 is a student of its own
    EXPECT_EQ(d.bestRuns[1][kLastBestRunBand], 1);
}

TEST(ResultsDistribution, StarsRoundHalvesUp) {
    struct Case {
        int count, scale, stars;
    } cases[] = {{0, 1, 0}, {1, 2, 1}, {5, 2, 3}, {7, 2, 4}, {1, 3, 0}, {2, 3, 1}, {14, 10, 1}, {15, 10, 2}, {19, 1, 19}};
    for (const Case &c : cases) EXPECT_EQ(bandStars(c.count, c.scale), c.stars) << c.count << "/" << c.scale;
}

// The scale makes the fullest band ten to nineteen stars; below ten runs a star is a run.
TEST(ResultsDistribution, ScaleFollowsTheFullestBand) {
    struct Case {
        int fullest, other, scale, fullStars, otherStars;
    } cases[] = {{9, 3, 1, 9, 3}, {19, 1, 1, 19, 1}, {20, 5, 2, 10, 3}, {29, 3, 2, 15, 2}, {105, 15, 10, 11, 2}};
    for (const Case &c : cases) {
        std::vector<StoredRun> runs;
        for (int i = 0; i < c.fullest; ++i) runs.push_back({2, i + 1, 15});
        for (int i = 0; i < c.other; ++i) runs.push_back({2, 1000 + i, 1234});
        const QStringList lines = allRunsLines(distributionOf(runs), 2);
        EXPECT_EQ(lines[0], QStringLiteral("レベル2 今まで%1回  （★=%2）").arg(c.fullest + c.other).arg(c.scale));
        EXPECT_EQ(lines[2], QStringLiteral("  10～") + stars(c.fullStars));
        EXPECT_EQ(lines[101], QStringLiteral("1000～") + stars(c.otherStars));
    }
}

class DistributionFile : public ::testing::Test {
protected:
    void append(std::vector<StoredRun> runs) const {
        std::vector<ResultRecord> records;
        for (const StoredRun &r : runs)
            records.push_back(makeResultRecord(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), r.student, r.level, r.seconds, {}));
        ASSERT_FALSE(ResultsStore::atPath(store().path()).appendAll(records));
    }
    ResultsStore store() const { return ResultsStore::atPath(dir.file(kResultsFileName), {OpenMode::MustExist, sleepingPause()}); }
    // As a file left alone for an hour: its time no longer ticks with the clock.
    void settle() const {
        const std::filesystem::path file(dir.file(kResultsFileName).toStdU16String());
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    test::TempDir dir;
};

TEST_F(DistributionFile, AMissingFileIsASchoolWithoutRuns) {
    ResultsDistribution d;
    d.runs[1] = 5;
    EXPECT_FALSE(readDistribution(store(), &d));
    EXPECT_EQ(d.runs[1], 0);
    EXPECT_FALSE(QFile::exists(store().path()));  // and it is not created
}

TEST_F(DistributionFile, AFolderInPlaceOfTheFileIsAnErrorNamingIt) {
    QDir().mkpath(store().path());
    DistributionCache cache(store());
    SystemError error;
    EXPECT_EQ(cache.current(&error), nullptr);
    EXPECT_TRUE(error.description.contains(store().path())) << error.description.toStdString();
}

TEST_F(DistributionFile, TheCacheReadsAgainOnlyWhenTheFileChanged) {
    append({{1, 1, 30}, {1, 2, 40}});
    settle();
    DistributionCache cache(store());
    SystemError error;
    ASSERT_NE(cache.current(&error), nullptr);
    EXPECT_EQ(cache.current(&error)->runs[1], 2);
    EXPECT_EQ(cache.reads(), 1);

    append({{1, 3, 50}});  // a run recorded on another machine meanwhile
    EXPECT_EQ(cache.current(&error)->runs[1], 3);
    EXPECT_EQ(cache.reads(), 2);

    // A record changed in place keeps the size; its new time tells.
    settle();
    cache.current(&error);
    const int reads = cache.reads();
    QFile file(store().path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    PackedRecord packed = packRecord(makeResultRecord(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), 3, 2, 50, {}));
    file.seek(2 * kRecordSize);
    file.write(packed.data(), kRecordSize);
    file.close();
    EXPECT_EQ(cache.current(&error)->runs[2], 1);
    EXPECT_EQ(cache.reads(), reads + 1);
}

// A file written within the last moments may change again in the same tick of the file clock.
TEST_F(DistributionFile, AFileJustWrittenIsReadEveryTime) {
    append({{1, 1, 30}});
    DistributionCache cache(store());
    SystemError error;
    cache.current(&error);
    cache.current(&error);
    EXPECT_EQ(cache.reads(), 2);
}

}  // namespace
}  // namespace tsubura
