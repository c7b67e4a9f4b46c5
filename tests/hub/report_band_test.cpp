/*
 * Checks reportBand, which builds one level's band of a student report from loaded result records.
 * A band holds plotted runs and a personal-best line in unit coordinates, axis and best labels, a
 * time scale, and figure lines of counts, ranks and averages that also use the roster figures in
 * SharedState. Runs count only within the window before now and below 1800 seconds, but slower
 * runs are still plotted. Also checked are undrawnRunsText, firstLevelsRun, which picks the levels
 * a report opens on, and readBandRecords, which reads the records from a ResultsStore.
 */
#include "hub/report_band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "shell/shared_state.h"
#include "store/result_record.h"
#include "store/results_store.h"
#include "test_support.h"

namespace tsubura {
namespace {

constexpr int kLevel = 2;
const QDateTime kNow(QDate(2026, 12, 10), QTime(16, 0));  // the window reaches back to 2016

// School year 2026: 2018 → ②, 2019 → ①, 2013 → Ⅰ, 1980 → none.
std::unique_ptr<SharedState> stateWith(const std::vector<test::RankedStudent> &students) {
    // The title joins programTitle and the level's name; levelCount 7 places level 8 beyond the
    // program.
    auto state = test::rosterWithFigures(2026, kLevel, students);
    state->programTitle = QStringLiteral("ツブラ");
    state->levelCount = 7;
    state->levelNames[kLevel] = QStringLiteral("レベル２");
    return state;
}

// Builds one record for the student on the given level (kLevel by default), dated at the serial
// day of date; student and level are narrowed to 16 bits.
LoadedResult run(const QDate &date, int student, std::int32_t seconds, int level = kLevel) {
    return {serialDayNumber(date), 0.5, std::int16_t(student), std::int16_t(level), seconds};
}
QDate dec(int day) { return QDate(2026, 12, day); }

QStringList texts(std::initializer_list<const char *> lines) {
    QStringList out;
    for (const char *line : lines) out << QString::fromUtf8(line);
    return out;
}

// The texts of all labels, in the order the band holds them.
QStringList labelTexts(const ReportBand &band) {
    QStringList out;
    for (const BandLabel &label : band.labels) out << label.text;
    return out;
}

// The step of each figure line, in the order the band holds them.
std::vector<double> steps(const ReportBand &band) {
    std::vector<double> out;
    for (const FigureLine &line : band.figures) out.push_back(line.step);
    return out;
}

// Coordinates come from floating-point division, so they are compared within 1e-9.
void expectAt(const BandPoint &point, double x, double y, const std::string &what) {
    EXPECT_NEAR(point.x, x, 1e-9) << what;
    EXPECT_NEAR(point.y, y, 1e-9) << what;
}

// 山田 (10) on level 2 and the school around him; the figures block worked out by hand.
TEST(ReportBand, OneBandAsWorkedOutByHand) {
    // Each student gives number, name, birth year, best time, today's points and total points, as
    // in the ranking lines.
    const auto state = stateWith({{10, "山田", 2018, 25, 5, 120},
                                  {20, "佐藤花子", 2019, 28, 0, 301},
                                  {30, "高橋", 2013, 31, 0, 0}});
    const std::vector<LoadedResult> records{
        run(QDate(2015, 1, 1), 10, 5),  // more than 3650 days ago
        run(dec(1), 10, 40),            // best
        run(dec(2), 10, 30),            // best
        run(dec(2), 20, 30),
        run(dec(3), 10, 2000),          // plotted, not counted
        run(dec(3), 20, 99999),         // a time-out: not counted
        run(dec(4), 10, 35),
        run(dec(5), 10, 25),            // best
        run(dec(6), 30, 31),
        run(dec(7), 10, 33),            // his last run on the level
        run(dec(8), 20, 28),
        run(dec(9), 10, 3, 1),          // another level
    };
    const ReportBand band = reportBand(*state, records, kLevel, 10, kNow);

    EXPECT_EQ(band.level, kLevel);
    EXPECT_EQ(band.title, QStringLiteral("ツブラ レベル２"));
    EXPECT_EQ(band.studentName, QStringLiteral("山田"));
    EXPECT_EQ(band.scaleTop, 50);  // slowest counted run 40 s

    // n = 5 counted runs, so the run axis moves 0.7 / 5 per counted run; y = 0.8 − 0.7 × t / 50.
    const struct {
        double x, y;
        bool best;
    } plotted[] = {{0.34, 0.24, true},   {0.48, 0.38, true}, {0.48, 0.8 - 0.7 * 2000 / 50.0, false},
                   {0.62, 0.31, false},  {0.76, 0.45, true}, {0.9, 0.338, false}};
    // Six runs are plotted: the 2015 run is outside the window, and the other records belong to
    // other students or to level 1. With a step of 0.14 the counted runs stand at x 0.34, 0.48,
    // 0.62, 0.76 and 0.9, and the 2000 s run keeps the 0.48 of the run before it. A run of 40 s
    // gives y 0.8 − 0.56 = 0.24.
    ASSERT_EQ(band.runs.size(), std::size(plotted));
    for (std::size_t i = 0; i < band.runs.size(); ++i) {
        expectAt(band.runs[i].at, plotted[i].x, plotted[i].y, "run " + std::to_string(i));
        EXPECT_EQ(band.runs[i].personalBest, plotted[i].best) << i;
    }
    // The bests are 40, 30 and 25 s; 35 and 33 do not beat the bests before them.
    ASSERT_EQ(band.bestLine.size(), 3u);
    expectAt(band.bestLine[0], 0.34, 0.24, "best 1");
    expectAt(band.bestLine[2], 0.76, 0.45, "best 3");

    // Three bests: the first and the last carry labels; the last run's date is his own run of
    // 12/07, not the file's last record (佐藤's 12/08, or the other level's 12/09).
    EXPECT_EQ(labelTexts(band), texts({"2026/12/07", "0秒", "50秒", "40秒", "2026/12/01", "25秒", "12/05"}));
    // The last run's date stands 0.025 left of its x, at 0.815 below the axis, and the axis labels
    // sit at x 0.12, with the top at y 0.1. The first best's time sits on the axis 0.01 above its
    // point, and its date sits at 0.315, 0.815. The last best's time and date stand 0.04 and 0.07
    // below its point, and its date drops the year because it shares 2026 with the best before it.
    expectAt(band.labels[0].at, 0.9 - 0.025, 0.815, "last run's date");
    expectAt(band.labels[1].at, 0.12, 0.79, "0秒");
    expectAt(band.labels[2].at, 0.12, 0.1, "top");
    expectAt(band.labels[3].at, 0.12, 0.23, "first best's time");
    expectAt(band.labels[4].at, 0.315, 0.815, "first best's date");
    expectAt(band.labels[5].at, 0.735, 0.49, "last best's time");
    expectAt(band.labels[6].at, 0.735, 0.52, "last best's date");

    // Average 163 / 5 = 32.6 cut to 32; the school's 252 / 8 = 31.5 rounded to 32; points
    // (120 + 301) / 2 = 210.5 rounded to 211; by time 山田 shares nobody's rank 1, by points 2.
    EXPECT_EQ(figureTexts(band), texts({
                                     "回数　　　　　　　  5回",
                                     "タイム  　　 　    本人 / 塾全体",
                                     "　　順位　　　　    1位",
                                     "　　最高　　　　   25秒 /   25秒",
                                     "　　平均　　　　   32秒 /   32秒",
                                     "ポイント  　　　",
                                     "　　順位　　　　    2位",
                                     "　　獲得ポイント  120点",
                                     "　　　　　　　　　　　　/  211点",
                                     "　　　　　　　　　　　　 (塾平均)",
                                 }));
    // Step numbers place the figure lines; step 9 is the school's points and the closing 塾平均 line
    // takes 10.5.
    EXPECT_EQ(steps(band), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5}));
}

// The slowest counted run is rounded up to the next multiple of ten strictly above it, so 40 gives
// 50 and 989 gives 990, and the result is capped at 1000. With nothing counted, as with 2000 s or
// a time-out, the top is 10, and 0 s also gives 10. A run of 5000 s is ignored next to 25 s, so
// the top is 30.
TEST(ReportBand, ScaleTopRoundsTheSlowestCountedRunUpToTheNextTenAtMost1000) {
    const struct {
        std::vector<std::int32_t> times;
        int top;
    } cases[] = {
        {{37}, 40}, {{40}, 50}, {{12, 37, 9}, 40}, {{989}, 990}, {{990}, 1000}, {{1799}, 1000},
        {{}, 10},   {{0}, 10},  {{2000}, 10},      {{99999}, 10}, {{25, 5000}, 30},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh state with one student born in 2018.
        const auto state = stateWith({{1, "生徒", 2018}});
        std::vector<LoadedResult> records;
        for (const std::int32_t t : c.times) records.push_back(run(dec(1), 1, t));
        EXPECT_EQ(reportBand(*state, records, kLevel, 1, kNow).scaleTop, c.top) << ::testing::PrintToString(c.times);
    }
}

TEST(ReportBand, RunsOf1800SecondsOrMoreArePlottedButNotCounted) {
    const auto state = stateWith({{1, "生徒", 2018}});
    const std::vector<LoadedResult> records{run(dec(1), 1, 1800), run(dec(2), 1, 30), run(dec(3), 1, 99999),
                                            run(dec(4), 1, 20)};
    // With two counted runs the step is 0.35, so they stand at 0.55 and 0.9 on a scale topped at
    // 40, and 30 s gives y 0.8 − 0.525 = 0.275. The count shows 2, and the average is (30 + 20) /
    // 2 = 25.
    const ReportBand band = reportBand(*state, records, kLevel, 1, kNow);
    ASSERT_EQ(band.runs.size(), 4u);
    // The slow runs stand where the last counted run stood, far above the band: never a best.
    expectAt(band.runs[0].at, 0.2, 0.8 - 0.7 * 1800 / 40.0, "1800 s before any counted run");
    expectAt(band.runs[1].at, 0.55, 0.275, "30 s");
    expectAt(band.runs[2].at, 0.55, 0.8 - 0.7 * 99999 / 40.0, "time-out");
    expectAt(band.runs[3].at, 0.9, 0.45, "20 s");
    EXPECT_FALSE(band.runs[0].personalBest);
    EXPECT_TRUE(band.runs[1].personalBest);  // the first counted run is always a best
    EXPECT_FALSE(band.runs[2].personalBest);
    EXPECT_TRUE(band.runs[3].personalBest);
    EXPECT_EQ(band.figures[0].text, QStringLiteral("回数　　　　　　　  2回"));
    EXPECT_EQ(band.figures[4].text, QStringLiteral("　　平均　　　　   25秒 /   25秒"));
}

TEST(ReportBand, NoCountedRunLeavesOutTheAverageAndDividesByNothing) {
    const auto state = stateWith({{1, "生徒", 2018}, {2, "ほか", 2018}});
    const std::vector<LoadedResult> school{run(dec(1), 2, 40)};
    const std::vector<LoadedResult> slowOnly{run(dec(1), 2, 40), run(dec(2), 1, 2500), run(dec(3), 1, 99999)};
    // There are three record sets: no records, only another student's run, and only the student's
    // own 2500 s and time-out runs. In each one the average line at step 5 is dropped, the scale
    // stays at 10, and every plotted run stays on the time axis with finite coordinates.
    for (const auto &records : {std::vector<LoadedResult>{}, school, slowOnly}) {
        const ReportBand band = reportBand(*state, records, kLevel, 1, kNow);
        EXPECT_EQ(band.scaleTop, 10);
        EXPECT_TRUE(band.labels.empty());
        EXPECT_TRUE(band.bestLine.empty());
        for (const PlottedRun &r : band.runs) {
            EXPECT_TRUE(std::isfinite(r.at.x) && std::isfinite(r.at.y));
            EXPECT_DOUBLE_EQ(r.at.x, 0.2);  // on the time axis
            EXPECT_FALSE(r.personalBest);
        }
        EXPECT_EQ(steps(band), (std::vector<double>{1, 2, 3, 4, 6, 7, 8, 10.5}));
        EXPECT_EQ(band.figures[0].text, QStringLiteral("回数　　　　　　　   回"));
        EXPECT_EQ(band.figures[2].text, QStringLiteral("　　順位　　　　  ---位"));  // no best time
        EXPECT_EQ(band.figures[6].text, QStringLiteral("　　獲得ポイント     点"));
    }
    // Nobody has a time on the level: no school best either.
    for (const auto &records : {std::vector<LoadedResult>{}, std::vector{run(dec(1), 2, 99999), run(dec(2), 1, 1800)}})
        EXPECT_EQ(reportBand(*state, records, kLevel, 1, kNow).figures[3].text,
                  QStringLiteral("　　最高　　　　       /     秒"));
    // Another student's 40 s still sets the school best, while the student's own best stays blank.
    EXPECT_EQ(reportBand(*state, school, kLevel, 1, kNow).figures[3].text,
              QStringLiteral("　　最高　　　　       /   40秒"));
    // Both of the student's uncounted runs are still plotted.
    EXPECT_EQ(reportBand(*state, slowOnly, kLevel, 1, kNow).runs.size(), 2u);
}

// Bests of 80, 70, ... seconds, one a month from November 2025: which are labelled, and how
// their dates read.
TEST(ReportBand, BestsAreLabelledFirstEveryThirdAndLastWithTheYearOnlyWhenItChanges) {
    // Each case keeps the first k of eight bests, starting at 80 s and falling by 10 s a month,
    // and lists the expected best labels after the three fixed ones. A best's date shows its year
    // when the year differs from the previous best's: 2026/01/10 follows 2025/12/01, but with five
    // bests the last one reads 03/10 after 02/10.
    const QDate months[] = {QDate(2025, 11, 1), QDate(2025, 12, 1), QDate(2026, 1, 10), QDate(2026, 2, 10),
                            QDate(2026, 3, 10), QDate(2026, 4, 10), QDate(2026, 5, 10), QDate(2026, 6, 10)};
    const struct {
        int bests;
        std::vector<const char *> labels;  // after the last run's date, "0秒" and the top
    } cases[] = {
        {1, {"80秒", "2025/11/01", "80秒", "2025/11/01"}},
        {2, {"80秒", "2025/11/01", "70秒", "12/01"}},
        {3, {"80秒", "2025/11/01", "60秒", "2026/01/10"}},
        {5, {"80秒", "2025/11/01", "40秒", "03/10"}},
        {6, {"80秒", "2025/11/01", "60秒", "2026/01/10", "30秒", "04/10"}},
        {8, {"80秒", "2025/11/01", "60秒", "2026/01/10", "30秒", "04/10", "10秒", "06/10"}},
    };
    for (const auto &c : cases) {
        const auto state = stateWith({{1, "生徒", 2018}});
        std::vector<LoadedResult> records;
        for (int k = 0; k < c.bests; ++k) records.push_back(run(months[k], 1, 80 - 10 * k));
        const ReportBand band = reportBand(*state, records, kLevel, 1, kNow);
        EXPECT_EQ(band.bestLine.size(), std::size_t(c.bests));
        // The fixed labels are the last run's full date, 0秒 and the top, which is 90秒 for a
        // slowest run of 80 s.
        QStringList expected{dateFromSerialDay(records.back().date).toString(QStringLiteral("yyyy/MM/dd")),
                             QStringLiteral("0秒"), QStringLiteral("90秒")};
        for (const char *label : c.labels) expected << QString::fromUtf8(label);
        EXPECT_EQ(labelTexts(band), expected) << c.bests << " bests";
    }

    // A middle best's labels stand by its point: time just below it, date below that.
    const auto state = stateWith({{1, "生徒", 2018}});
    std::vector<LoadedResult> records;
    for (int k = 0; k < 6; ++k) records.push_back(run(months[k], 1, 80 - 10 * k));
    const ReportBand band = reportBand(*state, records, kLevel, 1, kNow);
    // Index 2 of the best line is the third best, at 60 s.
    const BandPoint third = band.bestLine[2];
    expectAt(band.labels[5].at, third.x - 0.025, third.y + 0.01, "third best's time");
    expectAt(band.labels[6].at, third.x - 0.025, third.y + 0.03, "third best's date");
}

// A new best needs a strictly shorter time, so the second 30 s is not one and 29 s is.
TEST(ReportBand, AnEqualTimeIsNoNewBest) {
    const auto state = stateWith({{1, "生徒", 2018}});
    const ReportBand band =
        reportBand(*state, std::vector{run(dec(1), 1, 30), run(dec(2), 1, 30), run(dec(3), 1, 29)}, kLevel, 1, kNow);
    ASSERT_EQ(band.runs.size(), 3u);
    EXPECT_TRUE(band.runs[0].personalBest);
    EXPECT_FALSE(band.runs[1].personalBest);
    EXPECT_TRUE(band.runs[2].personalBest);
}

// A ranking line holds five characters of a name, and ゆい is inside 吉田ゆい: the student's own
// line is found by number.
TEST(ReportBand, TheStudentsRankingLinesAreFoundByNumber) {
    const auto state = stateWith({{1, "吉田ゆい", 2018, 20, 0, 10},
                                  {2, "ゆい", 2018, 30, 0, 100},
                                  {3, "長谷川ひとみこ", 2019, 25, 0, 50},
                                  {4, "高橋", 2013, kNoTime, 0, 0},
                                  {5, "山本", 1980, 40, 0, 7}});
    const struct {
        int student;
        QString filter;
        const char *byTime;
        const char *byPoints;
        const char *points;
    } cases[] = {
        {1, QStringLiteral("全学年"), "    1", "    3", "   10"},
        {2, QStringLiteral("全学年"), "    3", "    1", "  100"},
        {3, QStringLiteral("全学年"), "    2", "    2", "   50"},
        {4, QStringLiteral("全学年"), "  ---", "    5", "     "},  // no run, no points
        {3, QStringLiteral("小１"), "    2", "    2", "   50"},     // ranks count the others
        {5, QStringLiteral("小学生全体"), "     ", "     ", "     "},  // outside the filter: no line
        {9, QStringLiteral("全学年"), "     ", "     ", "     "},      // not in the roster
    };
    // No records are passed, so ranks and points come from the roster figures alone; the sixth
    // argument gives the grade filter and the points order. Ranks fill five characters: blank when
    // the student has no line, and --- when he has no time. A total of zero points also prints
    // blank.
    for (const auto &c : cases) {
        const ReportBand band = reportBand(*state, {}, kLevel, c.student, kNow, {c.filter, RankingView::PointsTotal});
        const std::string what = std::to_string(c.student) + " " + c.filter.toStdString();
        EXPECT_EQ(band.figures[2].text, QStringLiteral("　　順位　　　　") + QString::fromUtf8(c.byTime) + QStringLiteral("位"))
            << what;
        EXPECT_EQ(band.figures[5].text, QStringLiteral("　　順位　　　　") + QString::fromUtf8(c.byPoints) + QStringLiteral("位"))
            << what;
        EXPECT_EQ(band.figures[6].text, QStringLiteral("　　獲得ポイント") + QString::fromUtf8(c.points) + QStringLiteral("点"))
            << what;
    }
}

// Rank and school average follow the chosen order and filter. All three totals give 141 / 3 = 47.
// Today's order lists only 井上 and 上田, so the average is (40 + 11) / 2 = 25.5, rounded to 26, and
// 青木 gets no rank. A filter with nobody listed drops the step-9 line altogether.
TEST(ReportBand, PointsFiguresFollowTheHubsPointsOrderAndGradeFilter) {
    const auto state = stateWith({{1, "青木", 2018, 20, 0, 90}, {2, "井上", 2018, 30, 6, 40}, {3, "上田", 2013, 30, 4, 11}});
    struct Case {
        RankingView order;
        QString filter;
        int student;
        const char *rank;
        const char *average;  // nothing: no line 9
    } cases[] = {
        {RankingView::PointsTotal, QStringLiteral("全学年"), 2, "    2", "   47"},  // 141 / 3
        {RankingView::PointsToday, QStringLiteral("全学年"), 2, "    1", "   26"},  // 51 / 2: 青木 has no points today
        {RankingView::PointsToday, QStringLiteral("全学年"), 1, "     ", "   26"},  // not listed in today's order
        {RankingView::PointsTotal, QStringLiteral("中学生全体"), 3, "    3", "   11"},
        {RankingView::PointsTotal, QStringLiteral("中３"), 3, "     ", nullptr},  // nobody listed
    };
    for (const Case &c : cases) {
        const ReportBand band = reportBand(*state, {}, kLevel, c.student, kNow, {c.filter, c.order});
        const std::string what = std::to_string(c.student) + " " + c.filter.toStdString();
        EXPECT_EQ(band.figures[5].text, QStringLiteral("　　順位　　　　") + QString::fromUtf8(c.rank) + QStringLiteral("位"))
            << what;
        const QString line9 = c.average ? QStringLiteral("　　　　　　　　　　　　/") + QString::fromUtf8(c.average) +
                                              QStringLiteral("点")
                                        : QString();
        QString found;
        // The step-9 line is looked up by step, so if it is missing, found stays empty.
        for (const FigureLine &line : band.figures)
            if (line.step == 9) found = line.text;
        EXPECT_EQ(found, line9) << what;
    }
}

// A student born in 2013 is outside 小学生全体. His runs still set the count, the scale (30 gives 40)
// and the school best of 20 s, but nothing is plotted or labelled.
TEST(ReportBand, AStudentOutsideTheGradeFilterIsCountedButNotPlotted) {
    const auto state = stateWith({{1, "生徒", 2013}});
    const ReportBand band =
        reportBand(*state, std::vector{run(dec(1), 1, 30), run(dec(2), 1, 20)}, kLevel, 1, kNow, {QStringLiteral("小学生全体")});
    EXPECT_TRUE(band.runs.empty());
    EXPECT_TRUE(band.labels.empty());
    EXPECT_EQ(band.scaleTop, 40);
    EXPECT_EQ(band.figures[0].text, QStringLiteral("回数　　　　　　　  2回"));
    EXPECT_EQ(band.figures[3].text, QStringLiteral("　　最高　　　　       /   20秒"));  // no best plotted
}

TEST(ReportBand, ALevelBeyondTheProgramsHasNoRuns) {
    const auto state = stateWith({{1, "生徒", 2018}});
    // Level 8 is past levelCount 7, so the band has no title, no plotted runs and a blank count.
    const ReportBand band = reportBand(*state, std::vector{run(dec(1), 1, 30, 8)}, 8, 1, kNow);
    EXPECT_TRUE(band.runs.empty());
    EXPECT_TRUE(band.title.isEmpty());
    EXPECT_EQ(band.figures[0].text, QStringLiteral("回数　　　　　　　   回"));
}

// What the graph leaves out, as the printed band says it: runs without a time, and runs whose
// point lies above the band (at most 1000 s on the scale: from 1143 s on).
TEST(ReportBand, CountsTheRunsTheGraphLeavesOut) {
    // With a scale top of at most 1000 and y = 0.8 − 0.7 × t / top, 1142 s gives y 0.0006, inside
    // the band, and 1143 s gives −0.0001, above it. 99998 counts as a time-out just like 99999.
    const struct {
        std::vector<std::int32_t> times;
        int timeOuts;
        int beyondScale;
    } cases[] = {
        {{}, 0, 0},
        {{30, 20, 35}, 0, 0},
        {{30, 99999, 2000, 20}, 1, 1},
        {{99998, 99999}, 2, 0},
        {{1142, 1143, 1799, 10}, 0, 2},
    };
    for (const auto &c : cases) {
        const auto state = stateWith({{1, "生徒", 2018}});
        std::vector<LoadedResult> records;
        for (const std::int32_t t : c.times) records.push_back(run(dec(1), 1, t));
        const ReportBand band = reportBand(*state, records, kLevel, 1, kNow);
        EXPECT_EQ(band.timeOuts, c.timeOuts) << ::testing::PrintToString(c.times);
        EXPECT_EQ(band.beyondScale, c.beyondScale) << ::testing::PrintToString(c.times);
    }
    const auto state = stateWith({{1, "生徒", 2018}});
    const std::vector<LoadedResult> records{run(dec(1), 1, 30), run(dec(2), 1, 99999), run(dec(3), 1, 2000),
                                            run(dec(4), 1, 3000)};
    // The one time-out and the 2000 s and 3000 s runs above the scale give the two counts in the
    // sentence.
    EXPECT_EQ(undrawnRunsText(reportBand(*state, records, kLevel, 1, kNow)),
              QStringLiteral("グラフにない回：時間切れ 1回、目盛りの外 2回"));
}

TEST(ReportBand, AReportOpensOnTheFirstThreeLevelsTheStudentHasRun) {
    const struct {
        const char *what;
        std::vector<LoadedResult> records;
        int levelCount;
        std::vector<int> levels;
    } cases[] = {
        {"levels 6, 2, 5, 4", {run(dec(1), 1, 30, 6), run(dec(2), 1, 30, 2), run(dec(3), 1, 99999, 5), run(dec(4), 1, 30, 4)},
         7, {2, 4, 5}},
        {"level 7 alone", {run(dec(1), 1, 30, 7), run(dec(2), 1, 30, 7)}, 7, {7}},
        {"none: others' runs, old runs and runs beyond the program's levels",
         {run(dec(1), 2, 30, 4), run(QDate(2015, 1, 1), 1, 30, 5), run(dec(1), 1, 30, 8)}, 7, {1, 2, 3}},
        {"none, two levels", {}, 2, {1, 2}},
    };
    // firstLevelsRun returns, in ascending order, the lowest three levels the student ran within
    // the window and the program's levels, with time-outs included. When there are none, it falls
    // back to the first levels, at most three of them.
    for (const auto &c : cases)
        EXPECT_EQ(firstLevelsRun(c.records, 1, c.levelCount, kNow), c.levels) << c.what;
}

TEST(ReportBand, ReadBandRecordsKeepsTheNewest20000WithStudentZero) {
    test::TempDir dir;
    const ResultsStore store = ResultsStore::atPath(dir.file(QStringLiteral("r.dat")));
    std::vector<ResultRecord> written;
    // Record k gets student k % 7, level 1 + k % 3 and time 10 + k % 50, and each record is dated
    // one second earlier than the one before it.
    for (int k = 0; k < kBandRecordsRead + 5; ++k)
        written.push_back(makeResultRecord(kNow.addSecs(-k), k % 7, 1 + k % 3, 10 + k % 50, QString()));
    ASSERT_FALSE(store.appendAll(written));
    std::vector<LoadedResult> records;
    ASSERT_FALSE(readBandRecords(store, &records));
    // Only the last kBandRecordsRead records are read back, in file order, so the first one kept
    // is record 5 and the last is the file's last.
    ASSERT_EQ(records.size(), std::size_t(kBandRecordsRead));
    EXPECT_EQ(records.front().student, 5 % 7);
    EXPECT_EQ(records.front().seconds, 10 + 5 % 50);
    EXPECT_EQ(records.back().student, written.back().studentNo);
    EXPECT_EQ(records[2].student, 0);  // record 8 of the file: student 0 stays

    // A missing file opened with MustExist yields a CoreError named after the report, rather than
    // an empty list.
    const std::optional<CoreError> missing = readBandRecords(
        ResultsStore::atPath(dir.file(QStringLiteral("none.dat")), {OpenMode::MustExist, sleepingPause()}), &records);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->message.startsWith(QStringLiteral("成績ランダムファイル表示")));
}

}  // namespace
}  // namespace tsubura
