/*
 * Turns runs from the results file into text lines for each level column: today's list, a period's
 * list and the current student's personal list. readNewestRuns fills the runs, oldest first, and
 * each builder then walks them once in order. A RunFilter drops runs whose level has no column,
 * whose student number was never named, or whose student fails the grade filter, and supplies the
 * marked name and base points. The builder appends one line to the run's level. RunFilter keeps
 * references to the state and to the grade filter, so it lives only inside each builder's call.
 */
#include "hub/run_lines.h"

#include <algorithm>

#include "evaluation/points.h"
#include "hub/list_marks.h"
#include "hub/periods.h"
#include "hub/ranking_lines.h"
#include "roster/grades.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "store/results_store.h"

namespace tsubura {

namespace {

// From this many seconds on, a run counts as timed out: its line shows no seconds and no points.
constexpr std::int32_t kTimedOutFrom = 90000;
// The personal list's window, passed to inPeriod as the number of days ending at `now`.
constexpr int kPersonalDays = 3650;

const QString kTimedOutLead = QStringLiteral("　　× ");

// Pads the trimmed name with four full-width spaces and cuts it to five characters, so names line
// up. "山田" becomes "山田" followed by three spaces; a seven-character name loses its last two.
QString nameField(const QString &name) { return (trimSpaces(name) + QStringLiteral("　　　　")).left(5); }

// Pads the seconds and "秒" on the left to five characters, as in "  25秒".
QString secondsField(std::int32_t seconds) {
    return rightAligned(QString::number(seconds) + QStringLiteral("秒"), 5);
}

class RunFilter {
public:
    // The column count is clamped to 0..kLevelSlots-1, whatever levelCount holds. Each builder
    // sizes its LevelLines from levels(), so any level that passes markedName is a valid index.
    RunFilter(const SharedState &state, int currentStudent, const QString &gradeFilter)
        : state_(state), current_(currentStudent), gradeFilter_(gradeFilter),
          levels_(std::clamp<int>(state.levelCount, 0, kLevelSlots - 1)) {}

    int levels() const { return levels_; }

    // The name between its marks, or nothing when the run is not for these lists.
    std::optional<QString> markedName(const ResultRecord &run) const {
        if (run.level < 1 || run.level > levels_) return std::nullopt;
        const int s = run.studentNo;
        if (!knownStudent(s)) return std::nullopt;
        const int grade = gradeIndexOf(state_, state_.rosterBirthYears[std::size_t(s)]);
        if (!matchesGradeFilter(gradeFilter_, grade)) return std::nullopt;
        // The same mark stands on both sides of the name: kCurrentMark for the current student,
        // the grade's mark for everyone else.
        const QString mark = s == current_ ? kCurrentMark : gradeMark(grade);
        return mark + nameField(state_.rosterNames[std::size_t(s)]) + mark;
    }

    // The run's base points: the lists show them without the level's multiplier.
    QString points(const ResultRecord &run) const {
        // When basePoints yields no value, the line shows 0.
        return QString::number(basePoints(state_.criteriaOf(run.level).targetTime, run.seconds).value_or(0));
    }

private:
    // A number no roster line ever named has neither a name nor a grade to show or filter by.
    bool knownStudent(int s) const {
        // Slot 0 and numbers beyond the slots are never listed. A slot counts as named when it has
        // a non-blank name or a non-zero birth year, so a student with only a birth year still
        // shows.
        if (s < 1 || s >= kStudentSlots) return false;
        return !state_.rosterNames[std::size_t(s)].trimmed().isEmpty() || state_.rosterBirthYears[std::size_t(s)] != 0;
    }

    const SharedState &state_;
    int current_;
    // Held by reference: the caller's grade filter string must outlive this object.
    const QString &gradeFilter_;
    int levels_;
};

QString dateText(const ResultRecord &run) { return recordDateText(run.recordDate); }
QTime timeOfDay(const ResultRecord &run) { return timeFromDayFraction(run.recordClock); }

// "  25秒 <when><name>11", or "　　× <when><name>" for a timed-out run.
QString timeFormLine(const RunFilter &filter, const ResultRecord &run, const QString &when, const QString &name) {
    // A timed-out run puts kTimedOutLead where the seconds field would stand and ends without
    // points.
    if (run.seconds >= kTimedOutFrom) return kTimedOutLead + when + name;
    return secondsField(run.seconds) + QLatin1Char(' ') + when + name + filter.points(run);
}

}  // namespace

std::optional<CoreError> readNewestRuns(const ResultsStore &store, int count, std::vector<ResultRecord> *runs) {
    ResultsSnapshot snapshot;
    // On failure the prefix, the description and the error number are joined with nothing between
    // them, and `runs` is left untouched.
    if (std::optional<SystemError> error = store.readNewest(count, &snapshot))
        return CoreError{QStringLiteral("成績ランダムファイル表示") + error->description +
                         QString::number(error->number)};
    *runs = std::move(snapshot.records);
    return std::nullopt;
}

LevelLines todayRunLines(const SharedState &state, const std::vector<ResultRecord> &runs, int currentStudent,
                         const QString &gradeFilter, const QDate &today) {
    const RunFilter filter(state, currentStudent, gradeFilter);
    // One slot more than the level count, so lines are indexed by level directly and index 0 stays
    // empty.
    LevelLines lines(std::size_t(filter.levels() + 1));
    for (const ResultRecord &run : runs) {
        // Only the calendar day is compared; the time of day plays no part.
        if (dateFromSerialDay(run.recordDate) != today) continue;
        const std::optional<QString> name = filter.markedName(run);
        if (!name) continue;
        const QString when = timeOfDay(run).toString(QStringLiteral("hh:mm"));
        lines[std::size_t(run.level)] << timeFormLine(filter, run, when, *name);
    }
    return lines;
}

LevelLines periodRunLines(const SharedState &state, const std::vector<ResultRecord> &runs, int currentStudent,
                          const QString &gradeFilter, const QDateTime &now, int days, PeriodLineForm form) {
    const RunFilter filter(state, currentStudent, gradeFilter);
    LevelLines lines(std::size_t(filter.levels() + 1));
    for (const ResultRecord &run : runs) {
        if (!inPeriod(run.recordDate, now, days)) continue;
        const std::optional<QString> name = filter.markedName(run);
        if (!name) continue;
        // The last five characters of the record date, the month and day: "2004/05/07" gives
        // "05/07".
        const QString when = dateText(run).right(5);
        // The points form puts the points first, padded to five characters, and the seconds last.
        // A timed-out run has no points to lead with, so it falls back to the time form.
        if (form == PeriodLineForm::Points && run.seconds < kTimedOutFrom)
            lines[std::size_t(run.level)] << rightAligned(filter.points(run), 5) + QLatin1Char(' ') + when + *name +
                                                 QString::number(run.seconds) + QStringLiteral("秒");
        else
            lines[std::size_t(run.level)] << timeFormLine(filter, run, when, *name);
    }
    return lines;
}

LevelLines personalRunLines(const SharedState &state, const std::vector<ResultRecord> &runs, int currentStudent,
                            const QString &gradeFilter, const QDateTime &now) {
    const RunFilter filter(state, currentStudent, gradeFilter);
    LevelLines lines(std::size_t(filter.levels() + 1));
    for (const ResultRecord &run : runs) {
        // Only the current student's runs count here. markedName still runs its checks, so the
        // level, roster and grade filter apply to this list as well.
        if (run.studentNo != currentStudent || !inPeriod(run.recordDate, now, kPersonalDays)) continue;
        if (!filter.markedName(run)) continue;
        const QString when = dateText(run) + QLatin1Char(' ') + recordTimeText(run.recordClock);
        // A timed-out run shows its date and time of day alone.
        lines[std::size_t(run.level)] << (run.seconds >= kTimedOutFrom ? when : when + secondsField(run.seconds));
    }
    return lines;
}

}  // namespace tsubura
