#include "hub/report_band.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "roster/grades.h"
#include "shell/spaces.h"
#include "store/results_store.h"

namespace tsubura {

namespace {

constexpr std::int32_t kCountedBelow = 1800;  // slower runs are plotted but not counted
constexpr int kTopLimit = 1000;
constexpr double kFigureStepOfLastLine = 10.5;

// Positions in units of f across and of C down from the band's top.
constexpr double kAxisLeft = 0.2;
constexpr double kAxisLength = 0.7;
constexpr double kAxisBottom = 0.8;
constexpr double kLabelColumn = 0.12;
constexpr double kDateRow = 0.815;
constexpr double kLabelBack = 0.025;

struct OwnRun {
    std::int32_t seconds = 0;
    double date = 0;
};

struct BestRun {
    BandPoint at;
    QString timeText;
    QString dateText;  // yyyy/mm/dd
};

// Numbers in the figures block: whole, no leading zeros, a zero as nothing,
// fractions rounded half away from zero.
QString wholeNumber(double value) {
    const long long whole = std::llround(value);
    return whole == 0 ? QString() : QString::number(whole);
}

// A rank taken as the first three characters of its ranking line: a number reads as one
// ("  3" → "3"), anything else ("---") stays as it is.
QString rankFigure(const QString &rankText) {
    const QString trimmed = trimSpaces(rankText);
    bool number = false;
    const int rank = trimmed.toInt(&number);
    return number ? wholeNumber(rank) : trimmed;
}

// A best's date, cut to mm/dd when the previous best fell in the same year.
QString bestDateText(const std::vector<BestRun> &bests, std::size_t k) {
    const QString &date = bests[k].dateText;
    if (k > 0 && bests[k - 1].dateText.left(5) == date.left(5)) return date.right(5);
    return date;
}

// The student's line of a band ranking, found by number: its first three characters, and the
// row itself. Nothing when the student is not listed (not in the roster, outside the grade
// filter, or without points today in today's order).
struct FoundRow {
    QString rankText;
    bool found = false;
};

FoundRow findRow(const SharedState &state, int level, RankingView view, const std::vector<RankingRow> &rows,
                 int student) {
    constexpr int kBandRankWidth = 3;
    for (const RankingRow &row : rows)
        if (row.student == student)
            return {rankingLine(state, level, view, row, student, kBandRankWidth).left(kBandRankWidth), true};
    return {};
}

// What one pass over the records finds on the level.
struct LevelTally {
    std::int64_t n = 0;  // the student's counted runs
    std::int64_t sum = 0;
    std::int32_t slowest = 0;
    std::int64_t schoolCount = 0;
    std::int64_t schoolSum = 0;
    std::int32_t schoolBest = kNoTime;  // the quickest counted run of anyone
    std::vector<OwnRun> own;            // every run of the student, in file order
};

bool inWindow(const LoadedResult &r, double windowAfter) { return isCalendarSerial(r.date) && r.date > windowAfter; }

LevelTally tallyLevel(std::span<const LoadedResult> records, int level, int student, const QDateTime &now) {
    LevelTally t;
    const double windowAfter = serialMoment(now) - kBandDays;
    for (const LoadedResult &r : records) {
        if (r.level != level || !inWindow(r, windowAfter)) continue;
        const bool counted = r.seconds < kCountedBelow;
        if (counted) {
            t.schoolSum += r.seconds;
            ++t.schoolCount;
            t.schoolBest = std::min(t.schoolBest, r.seconds);
        }
        if (r.student != student) continue;
        if (counted) {
            ++t.n;
            t.sum += r.seconds;
            t.slowest = std::max(t.slowest, r.seconds);
        }
        t.own.push_back({r.seconds, r.date});
    }
    return t;
}

// Plots the student's runs into `band` and returns the personal bests.
std::vector<BestRun> plotRuns(ReportBand &band, const LevelTally &t) {
    std::vector<BestRun> bests;
    band.runs.reserve(t.own.size());
    const double top = band.scaleTop;
    std::int64_t k = 0;
    double bestOffset = 0;
    for (const OwnRun &run : t.own) {
        if (run.seconds < kCountedBelow) ++k;
        // With every run at 1800 seconds or more nothing is counted: they stand on the time axis.
        const double x = t.n > 0 ? kAxisLength * double(k) / double(t.n) + kAxisLeft : kAxisLeft;
        const double y = kAxisBottom - kAxisLength * double(run.seconds) / top;
        const bool best = y > bestOffset;
        band.runs.push_back({{x, y}, best});
        if (run.seconds >= kNoTimeFrom)
            ++band.timeOuts;
        else if (y < 0 || y > kBandDepth)
            ++band.beyondScale;
        if (!best) continue;
        bestOffset = y;
        bests.push_back({{x, y}, QString::number(run.seconds) + QStringLiteral("秒"), recordDateText(run.date)});
        band.bestLine.push_back({x, y});
    }
    return bests;
}

void labelBests(ReportBand &band, const std::vector<BestRun> &bests, const OwnRun &lastRun) {
    if (bests.empty()) return;
    // The date of the student's own last run on the level, not of the file's last record.
    band.labels.push_back({{band.runs.back().at.x - kLabelBack, kDateRow}, recordDateText(lastRun.date)});
    band.labels.push_back({{kLabelColumn, 0.79}, QStringLiteral("0秒")});
    band.labels.push_back({{kLabelColumn, 0.1}, QString::number(band.scaleTop) + QStringLiteral("秒")});
    const BestRun &first = bests.front();
    band.labels.push_back({{kLabelColumn, first.at.y - 0.01}, first.timeText});
    band.labels.push_back({{first.at.x - kLabelBack, kDateRow}, bestDateText(bests, 0)});
    const std::size_t count = bests.size();
    if (count > 5) {
        for (std::size_t k = 3; k <= count - 2; k += 3) {
            const BestRun &b = bests[k - 1];
            band.labels.push_back({{b.at.x - kLabelBack, b.at.y + 0.01}, b.timeText});
            band.labels.push_back({{b.at.x - kLabelBack, b.at.y + 0.03}, bestDateText(bests, k - 1)});
        }
    }
    const BestRun &last = bests.back();
    band.labels.push_back({{last.at.x - kLabelBack, last.at.y + 0.04}, last.timeText});
    band.labels.push_back({{last.at.x - kLabelBack, last.at.y + 0.07}, bestDateText(bests, count - 1)});
}

struct BandRanks {
    QString byTime;    // the first three characters of the student's line, or nothing
    QString byPoints;
    std::int32_t studentPoints = 0;
    std::int64_t schoolPointsCount = 0;
    std::int64_t schoolPointsSum = 0;
};

BandRanks bandRanks(const SharedState &state, int level, int student, const BandSettings &settings) {
    BandRanks r;
    const std::vector<RankingRow> timeRows = rankingRows(state, level, RankingView::Time, settings.gradeFilter);
    r.byTime = findRow(state, level, RankingView::Time, timeRows, student).rankText;
    const std::vector<RankingRow> pointsRows = rankingRows(state, level, settings.pointsOrder, settings.gradeFilter);
    // The all-time points that close the listed lines, whole: 100000 or more is not cut to its
    // last five digits.
    for (const RankingRow &row : pointsRows) {
        const std::int32_t total = state.totalPoints(level, row.student);
        if (total <= 0) continue;
        ++r.schoolPointsCount;
        r.schoolPointsSum += total;
    }
    const FoundRow own = findRow(state, level, settings.pointsOrder, pointsRows, student);
    r.byPoints = own.rankText;
    if (own.found) r.studentPoints = state.totalPoints(level, student);
    return r;
}

std::vector<FigureLine> figureLines(const LevelTally &t, const BandRanks &r, const QString &lastBestTime) {
    std::vector<FigureLine> f;
    // A level nobody has a time on has no school best (the tally's starting 99999 is no time).
    const QString schoolBest = t.schoolCount != 0 ? wholeNumber(t.schoolBest) : QString();
    f.push_back({1, QStringLiteral("回数　　　　　　　") + rightAligned(wholeNumber(double(t.n)), 3) + QStringLiteral("回")});
    f.push_back({2, QStringLiteral("タイム  　　 　    本人 / 塾全体")});
    f.push_back({3, QStringLiteral("　　順位　　　　") + rightAligned(rankFigure(r.byTime), 5) + QStringLiteral("位")});
    f.push_back({4, QStringLiteral("　　最高　　　　") + rightAligned(lastBestTime, 6) + QStringLiteral(" /") +
                        rightAligned(schoolBest, 5) + QStringLiteral("秒")});
    // Without a counted run there is nothing to divide by; the school has one whenever the student has.
    if (t.n != 0)
        f.push_back({5, QStringLiteral("　　平均　　　　") + rightAligned(wholeNumber(double(t.sum / t.n)), 5) +
                            QStringLiteral("秒 /") +
                            rightAligned(wholeNumber(double(t.schoolSum) / double(t.schoolCount)), 5) + QStringLiteral("秒")});
    f.push_back({6, QStringLiteral("ポイント  　　　")});
    f.push_back({7, QStringLiteral("　　順位　　　　") + rightAligned(rankFigure(r.byPoints), 5) + QStringLiteral("位")});
    f.push_back({8, QStringLiteral("　　獲得ポイント") + rightAligned(wholeNumber(r.studentPoints), 5) + QStringLiteral("点")});
    if (r.schoolPointsCount != 0)
        f.push_back({9, QStringLiteral("　　　　　　　　　　　　/") +
                            rightAligned(wholeNumber(double(r.schoolPointsSum) / double(r.schoolPointsCount)), 5) +
                            QStringLiteral("点")});
    f.push_back({kFigureStepOfLastLine, QStringLiteral("　　　　　　　　　　　　 (塾平均)")});
    return f;
}

}  // namespace

std::optional<CoreError> readBandRecords(const ResultsStore &store, std::vector<LoadedResult> *records) {
    records->clear();
    records->reserve(kBandRecordsRead);
    const std::optional<SystemError> error = store.scanNewest(kBandRecordsRead, [records](const char *bytes, int count,
                                                                                          std::int64_t) {
        for (int k = 0; k < count; ++k) {
            const ResultNumbers n = unpackNumbers(bytes + k * kRecordSize);
            records->push_back({n.recordDate, n.recordClock, n.studentNo, n.level, n.seconds});
        }
        return true;
    });
    if (error)
        return CoreError{QStringLiteral("成績ランダムファイル表示") + error->description + QString::number(error->number)};
    return std::nullopt;
}

ReportBand reportBand(const SharedState &state, std::span<const LoadedResult> records, int level, int student,
                      const QDateTime &now, const BandSettings &settings) {
    ReportBand band;
    band.level = level;
    const bool knownLevel = level >= 1 && level <= state.levelCount && level < kLevelSlots;
    const bool knownStudent = student >= 0 && student < kStudentSlots;
    if (knownLevel) band.title = state.programTitle + QLatin1Char(' ') + state.levelNames[std::size_t(level)];
    if (knownStudent) band.studentName = trimSpaces(state.rosterNames[std::size_t(student)]);

    const LevelTally tally = knownLevel ? tallyLevel(records, level, student, now) : LevelTally{};
    band.scaleTop = std::min(int(tally.slowest / 10 + 1) * 10, kTopLimit);

    std::vector<BestRun> bests;
    if (knownStudent &&
        matchesGradeFilter(settings.gradeFilter, gradeIndexOf(state, state.rosterBirthYears[std::size_t(student)]))) {
        bests = plotRuns(band, tally);
        if (!tally.own.empty()) labelBests(band, bests, tally.own.back());
    }

    const BandRanks ranks = knownLevel ? bandRanks(state, level, student, settings) : BandRanks{};
    band.figures = figureLines(tally, ranks, bests.empty() ? QString() : bests.back().timeText);
    return band;
}

QStringList figureTexts(const ReportBand &band) {
    QStringList lines;
    for (const FigureLine &line : band.figures) lines << line.text;
    return lines;
}

QString undrawnRunsText(const ReportBand &band) {
    return QStringLiteral("グラフにない回：時間切れ %1回、目盛りの外 %2回").arg(band.timeOuts).arg(band.beyondScale);
}

std::vector<int> firstLevelsRun(std::span<const LoadedResult> records, int student, int levelCount,
                                const QDateTime &now, int count) {
    const int levels = std::min(levelCount, kLevelSlots - 1);
    std::vector<bool> run(std::size_t(std::max(levels, 0)) + 1);
    const double windowAfter = serialMoment(now) - kBandDays;
    for (const LoadedResult &r : records)
        if (r.student == student && r.level >= 1 && r.level <= levels && inWindow(r, windowAfter))
            run[std::size_t(r.level)] = true;
    std::vector<int> chosen;
    for (int level = 1; level <= levels && int(chosen.size()) < count; ++level)
        if (run[std::size_t(level)]) chosen.push_back(level);
    if (!chosen.empty()) return chosen;
    for (int level = 1; level <= std::min(levels, count); ++level) chosen.push_back(level);
    return chosen;
}

}  // namespace tsubura
