/*
 * Checks periodDays, which turns a period code and today's date into a number of days, and
 * inPeriod, which tells whether a run's serial day falls in the window reaching that many days
 * back from now.
 */
#include "hub/periods.h"

#include <gtest/gtest.h>

#include <limits>

#include "store/result_record.h"

namespace tsubura {
namespace {

// 12 May 2024 is a Sunday; the next two dates are the Monday and Wednesday right after it.
const QDate kSunday(2024, 5, 12);
const QDate kMonday(2024, 5, 13);
const QDate kWednesday(2024, 5, 15);

// Codes 1 and 2 count the days since Monday inclusive, and code 2 adds seven: Wednesday gives 3
// and 10, Sunday gives 7 and 14. Codes 3, 4 and 5 are fixed at 30, 365 and 3650 days, and codes 0
// and 6 give 0.
TEST(Periods, DaysOfEachCodeCountTheWeekFromMonday) {
    const struct {
        int code;
        QDate today;
        int days;
    } cases[] = {
        {1, kSunday, 7},     {2, kSunday, 14},   {1, kMonday, 1}, {2, kMonday, 8},
        {1, kWednesday, 3},  {2, kWednesday, 10}, {3, kMonday, 30}, {4, kSunday, 365},
        {5, kWednesday, 3650}, {0, kMonday, 0},   {6, kMonday, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(periodDays(c.code, c.today), c.days) << c.code << " on " << c.today.toString().toStdString();
}

// At Monday 10:00 with one day, now minus the days is Sunday 10:00. Monday's serial day lies after
// it and Sunday's does not, because a date compares as its own midnight.
TEST(Periods, ARunBelongsWhenItsDateIsAfterNowLessTheDays) {
    const struct {
        QDateTime now;
        int days;
        QDate runDate;
        bool in;
    } cases[] = {
        // This week on a Monday is Monday alone, even late on Sunday.
        {QDateTime(kMonday, QTime(10, 0)), 1, kMonday, true},
        {QDateTime(kMonday, QTime(10, 0)), 1, kSunday, false},
        // On a Sunday it reaches back to Monday.
        {QDateTime(kSunday, QTime(10, 0)), 7, QDate(2024, 5, 6), true},
        {QDateTime(kSunday, QTime(10, 0)), 7, QDate(2024, 5, 5), false},
        // At midnight the first day of the window equals now − days: not after it.
        {QDateTime(kMonday, QTime(0, 0)), 1, kSunday, false},
        {QDateTime(kMonday, QTime(0, 0)), 1, kMonday, true},
        {QDateTime(kMonday, QTime(0, 0)), 0, kMonday, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(inPeriod(serialDayNumber(c.runDate), c.now, c.days), c.in)
            << c.now.toString().toStdString() << " / " << c.days << " / " << c.runDate.toString().toStdString();
}

// Huge, NaN and infinite serial days give false instead of being converted to a date.
TEST(Periods, ADateOutsideTheCalendarIsInNoPeriod) {
    const QDateTime now(kMonday, QTime(10, 0));
    for (double date : {1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(inPeriod(date, now, 3650)) << date;
}

}  // namespace
}  // namespace tsubura
