/*
 * Checks the hub ranking lines for one level. Each line holds a two-character rank, a grade mark,
 * the name cut or padded to five full-width characters, and then the time or the today/total
 * points. rankingRows and rankingLine give the same lines with a chosen rank width, and
 * rightAligned is the field helper beneath them.
 */
#include "hub/ranking_lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "roster/student_entry.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "test_support.h"

namespace tsubura {
namespace {

constexpr int kLevel = 3;

using Student = test::RankedStudent;  // school year 2005: 1997 → ②, 1998 → ①, 1992 → Ⅰ, 1990 → Ⅲ, 1985 → none

std::unique_ptr<SharedState> stateWith(const std::vector<Student> &students) {
    return test::rosterWithFigures(2005, kLevel, students);
}

// The fields are number, name, birth year, time, today's points and total points; kNoTime means no
// run, and 99998 prints as *失敗*.
const std::vector<Student> kClass = {
    {10, "山田", 1997, 45, 5, 100},
    {20, "佐藤花子", 1998, 30, 0, 120},
    {30, "高橋", 1992, 45, 8, 100},
    {40, "長い名前の生徒", 1990, kNoTime, 0, 0},
    {50, "鈴木", 1985, 99998, 5, 100},
};

QStringList expected(std::initializer_list<const char *> lines) {
    QStringList out;
    for (const char *line : lines) out << QString::fromUtf8(line);
    return out;
}

// The fourth argument marks student 30, so 高橋's grade mark becomes ● and a ● closes his line. The
// two times of 45 share rank 2 and the next student takes rank 4; a student without a run shows
// dashes for rank and time.
TEST(RankingLines, TimeViewSharesRanksForEqualTimesAndPutsStudentsWithoutARunLast) {
    const auto state = stateWith(kClass);
    EXPECT_EQ(rankingLines(*state, kLevel, RankingView::Time, 30, QStringLiteral("全学年")),
              expected({
                  " 1①佐藤花子　    30 　",
                  " 2②山田　　　    45 　",
                  " 2●高橋　　　    45 ●",
                  " 4　鈴木　　　*失敗* 　",
                  "--Ⅲ長い名前の------ 　",
              }));
}

// A filter hides rows without renumbering the rest, so 高橋 keeps rank 2 among 中学生全体. Student 0
// marks nobody, so his mark shows Ⅰ.
TEST(RankingLines, GradeFilterSkipsStudentsWhoKeepTheirRankPositions) {
    const auto state = stateWith(kClass);
    EXPECT_EQ(rankingLines(*state, kLevel, RankingView::Time, 0, QStringLiteral("中学生全体")),
              expected({" 2Ⅰ高橋　　　    45 　", "--Ⅲ長い名前の------ 　"}));
    EXPECT_EQ(rankingLines(*state, kLevel, RankingView::PointsTotal, 0, QStringLiteral("小１")),
              expected({" 1①佐藤花子　  0/  120"}));
    EXPECT_TRUE(rankingLines(*state, kLevel, RankingView::Time, 0, QStringLiteral("高１")).isEmpty());
}

// Points sort by total, then by today, and rank by total alone: 120 is rank 1, the three at 100
// share rank 2, 90 is rank 5 and 0 is rank 6. Today's order swaps the two keys.
TEST(RankingLines, PointsViewsOrderByPrimaryThenSecondaryAndRankByPrimary) {
    auto students = kClass;
    students.push_back({60, "伊藤", 1997, kNoTime, -1, 90});  // a negative day, ranked after the zeros
    const auto state = stateWith(students);

    EXPECT_EQ(rankingLines(*state, kLevel, RankingView::PointsTotal, 30, QStringLiteral("全学年")),
              expected({
                  " 1①佐藤花子　  0/  120",
                  " 2●高橋　　　  8/  100",
                  " 2②山田　　　  5/  100",
                  " 2　鈴木　　　  5/  100",
                  " 5②伊藤　　　 -1/   90",
                  " 6Ⅲ長い名前の  0/    0",
              }));
    // Today's order lists only students with points today; the others still take rank 4 and 5.
    EXPECT_EQ(rankingLines(*state, kLevel, RankingView::PointsToday, 30, QStringLiteral("全学年")),
              expected({
                  " 1●高橋　　　  8/  100",
                  " 2②山田　　　  5/  100",
                  " 2　鈴木　　　  5/  100",
                  " 6②伊藤　　　 -1/   90",
              }));
}

// With both keys at the int32 extremes the order still holds: by total it is C (hi, hi), B, A, D,
// and by today it is C, A, B, D. mid(3, 1) skips the rank and the mark to take the first character
// of the name.
TEST(RankingLines, PointsOrderHoldsAtTheEndsOfTheInt32Range) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    const auto state = stateWith({
        {1, "A", 1985, kNoTime, hi, lo},
        {2, "B", 1985, kNoTime, lo, hi},
        {3, "C", 1985, kNoTime, hi, hi},
        {4, "D", 1985, kNoTime, lo, lo},
    });
    QStringList names;
    for (const QString &line : rankingLines(*state, kLevel, RankingView::PointsTotal, 0, QStringLiteral("全学年")))
        names << line.mid(3, 1);
    EXPECT_EQ(names, (QStringList{"C", "B", "A", "D"}));
    names.clear();
    for (const QString &line : rankingLines(*state, kLevel, RankingView::PointsToday, 0, QStringLiteral("全学年")))
        names << line.mid(3, 1);
    EXPECT_EQ(names, (QStringList{"C", "A", "B", "D"}));
}

// Times 1 to 2500 give ranks 1 to 2500; rank 100 and rank 2500 both print as 00 in two characters.
TEST(RankingLines, RanksBeyond99ShowTheirLastTwoDigitsAndTheRosterIsNotCappedAt2000) {
    std::vector<Student> students;
    for (int i = 1; i <= 2500; ++i) students.push_back({i, "生徒", 1997, i, 0, 0});
    const auto state = stateWith(students);
    const QStringList lines = rankingLines(*state, kLevel, RankingView::Time, 0, QStringLiteral("全学年"));
    ASSERT_EQ(lines.size(), 2500);
    EXPECT_EQ(lines[8], QString::fromUtf8(" 9②生徒　　　     9 　"));
    EXPECT_EQ(lines[99], QString::fromUtf8("00②生徒　　　   100 　"));
    EXPECT_EQ(lines[2499], QString::fromUtf8("00②生徒　　　  2500 　"));
}

// The report's band rankings are the same lines with a rank of three characters.
TEST(RankingLines, BandRankingLinesHaveAThreeCharacterRankAndThreeDashes) {
    const auto state = stateWith(kClass);
    QStringList time, points;
    // Each row is formatted with a rank width of 3, with student 30 marked.
    for (const RankingRow &row : rankingRows(*state, kLevel, RankingView::Time, QStringLiteral("全学年")))
        time << rankingLine(*state, kLevel, RankingView::Time, row, 30, 3);
    for (const RankingRow &row : rankingRows(*state, kLevel, RankingView::PointsToday, QStringLiteral("全学年")))
        points << rankingLine(*state, kLevel, RankingView::PointsToday, row, 30, 3);
    EXPECT_EQ(time, expected({
                        "  1①佐藤花子　    30 　",
                        "  2②山田　　　    45 　",
                        "  2●高橋　　　    45 ●",
                        "  4　鈴木　　　*失敗* 　",
                        "---Ⅲ長い名前の------ 　",
                    }));
    EXPECT_EQ(points, expected({"  1●高橋　　　  8/  100", "  2②山田　　　  5/  100", "  2　鈴木　　　  5/  100"}));
    // The rows carry the student numbers the lines were made of.
    std::vector<int> students;
    // The filtered rows still carry student numbers 30 and 40.
    for (const RankingRow &row : rankingRows(*state, kLevel, RankingView::Time, QStringLiteral("中学生全体")))
        students.push_back(row.student);
    EXPECT_EQ(students, (std::vector<int>{30, 40}));
}

// rightAligned pads on the left up to the width, and when the text is longer it keeps the last
// width characters, so 123456 at width 5 gives 23456. The width counts characters, so 12秒 takes
// three.
TEST(RankingLines, NumberFieldsPadOnTheLeftAndKeepTheLastCharacters) {
    struct Case {
        const char *text;
        int width;
        const char *field;
    };
    const Case cases[] = {
        {"1", 2, " 1"}, {"100", 2, "00"}, {"", 3, "   "}, {"-5", 3, " -5"}, {"123456", 5, "23456"}, {"12秒", 5, "  12秒"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rightAligned(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.field)) << c.text;
}

}  // namespace
}  // namespace tsubura
