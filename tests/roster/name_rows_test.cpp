#include "roster/name_rows.h"

#include <gtest/gtest.h>

#include <memory>

#include "roster/student_entry.h"
#include "shell/shared_state.h"

namespace tsubura {
namespace {

// School year 2026: born 2019 is 小1, 2020 幼3, 2013 中1.
constexpr int kSchoolYear = 2026;

QString sp(int n) { return QString(n, QLatin1Char(' ')); }
QString ws(int n) { return QString(n, QChar(0x3000)); }

StudentEntry entry(int number, int birthYear, const QString &name) {
    StudentEntry e;
    e.number = std::int16_t(number);
    e.birthYear = std::int16_t(birthYear);
    e.name = fixedField(name);
    return e;
}

std::unique_ptr<SharedState> schoolState() {
    auto state = std::make_unique<SharedState>();
    state->schoolYear = kSchoolYear;
    return state;
}

QStringList shownOf(const std::vector<NameRow> &rows) {
    QStringList out;
    for (const NameRow &row : rows) out.append(row.shown);
    return out;
}

std::vector<int> numbersOf(const std::vector<NameRow> &rows) {
    std::vector<int> out;
    for (const NameRow &row : rows) out.push_back(row.number);
    return out;
}

TEST(NameRows, EachOptionShowsItsTwoFiguresInFixedColumns) {
    auto state = schoolState();
    // Student 3: today 2 runs and 22 points on levels 1 and 35, all-time 1234 runs and 27 points;
    // level 0 is no level and never counts.
    state->todayCount(1, 3) = 1;
    state->todayCount(35, 3) = 1;
    state->todayPoints(1, 3) = 11;
    state->todayPoints(35, 3) = 11;
    state->totalCount(1, 3) = 1000;
    state->totalCount(35, 3) = 234;
    state->totalPoints(1, 3) = 27;
    for (int student : {3, 5, 6}) {
        state->todayCount(0, student) = 7;
        state->todayPoints(0, student) = 7;
        state->totalCount(0, student) = 7;
        state->totalPoints(0, student) = 7;
    }
    state->todayCount(2, 6) = 1234;  // shows its last three digits

    struct Case {
        int option;
        QString sato, kimura, nagai;  // 3: 小1 佐藤; 5: 幼3 木村, no figures; 6: a name past the width
    };
    const Case cases[] = {
        {0, QStringLiteral("小1 佐藤") + ws(4) + "  2回/ 1234回", QStringLiteral("幼3 木村") + ws(6) + sp(5) + "/" + sp(5) + ws(1),
         QStringLiteral("中1 長い名前の生徒です") + "234回/" + sp(5) + ws(1)},
        {1, QStringLiteral("小1 佐藤") + ws(4) + "  22/     27", QStringLiteral("幼3 木村") + ws(4) + sp(2) + ws(1) + "/" + sp(7),
         QStringLiteral("中1 長い名前の生徒です") + sp(2) + ws(1) + "/" + sp(7)},
        {2, QStringLiteral("小1 佐藤") + ws(4) + "  22/  2回", QStringLiteral("幼3 木村") + ws(6) + sp(2) + ws(1) + "/" + sp(5),
         QStringLiteral("中1 長い名前の生徒です") + sp(2) + ws(1) + "/234回"},
        {3, QStringLiteral("小1 佐藤") + ws(4) + "     27/ 1234回", QStringLiteral("幼3 木村") + ws(6) + sp(7) + "/" + sp(5) + ws(1),
         QStringLiteral("中1 長い名前の生徒です") + sp(7) + "/" + sp(5) + ws(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        NameRows rows;
        rows.add(*state, entry(3, 2019, QStringLiteral("佐藤")), c.option);
        rows.add(*state, entry(5, 2020, QStringLiteral("木村")), c.option);
        rows.add(*state, entry(6, 2013, QStringLiteral("長い名前の生徒です")), c.option);
        EXPECT_EQ(shownOf(rows.listed(QStringLiteral("全学年"))), (QStringList{c.kimura, c.sato, c.nagai}));
    }
}

TEST(NameRows, YoungestFirstThenLinesAndNumbersInDescendingTextOrder) {
    auto state = schoolState();
    NameRows rows;
    const auto add = [&](int number, int birthYear, const char *name) {
        rows.add(*state, entry(number, birthYear, QString::fromUtf8(name)), 1);
    };
    add(1, 2013, "中一");
    add(2, 2019, "山田");
    add(3, 2019, "同名");
    add(12, 2019, "同名");  // an equal line: "3" comes before "12" as text
    add(4, 2019, "川田");   // 川 sorts after 山
    add(5, 2020, "年長");
    add(6, 2019, " 山田 ");  // the padding of the name field does not count
    EXPECT_EQ(numbersOf(rows.listed(QStringLiteral("全学年"))), (std::vector<int>{5, 4, 6, 2, 3, 12, 1}));
    EXPECT_EQ(numbersOf(rows.listed(QStringLiteral("小１"))), (std::vector<int>{4, 6, 2, 3, 12}));
    EXPECT_EQ(numbersOf(rows.listed(QStringLiteral("中学生全体"))), std::vector<int>{1});
    EXPECT_TRUE(rows.listed(QStringLiteral("小６")).empty());

    rows.clear();
    EXPECT_TRUE(rows.listed(QStringLiteral("全学年")).empty());
}

// The list cuts four characters off the year written before each line; a year written with
// fewer or more digits moves the cut, sorts where its text falls and is read back for the filter
// from those four characters.
TEST(NameRows, AYearNotOfFourDigitsMovesTheCutAndPassesOnlyTheWholeSchool) {
    auto state = schoolState();
    struct Case {
        int number;
        int birthYear;
        QString shown;
        int gradeIndex;
    };
    const QString figures = sp(2) + ws(1) + "/" + sp(7);
    const Case cases[] = {
        // In the order listed: as text "999" sorts after "2019", and "12345", "0" and "-5" before it.
        {4, 999, QStringLiteral("+ 名") + ws(5) + figures, kSchoolYear - 999 - 6},
        {1, 2019, QStringLiteral("小1 名") + ws(5) + figures, 1},
        {5, 12345, QStringLiteral("5幼- 名") + ws(5) + figures, kSchoolYear - 1234 - 6},
        {2, 0, QStringLiteral("名") + ws(5) + figures, kSchoolYear - 6},
        {3, -5, QStringLiteral(" 名") + ws(5) + figures, kSchoolYear + 5 - 6},
    };
    NameRows rows;
    for (const Case &c : cases) rows.add(*state, entry(c.number, c.birthYear, QStringLiteral("名")), 1);
    const std::vector<NameRow> listed = rows.listed(QStringLiteral("全学年"));
    ASSERT_EQ(listed.size(), std::size(cases));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(cases[i].birthYear);
        EXPECT_EQ(listed[i].number, cases[i].number);
        EXPECT_EQ(listed[i].shown, cases[i].shown);
        EXPECT_EQ(listed[i].gradeIndex, cases[i].gradeIndex);
    }
    EXPECT_EQ(numbersOf(rows.listed(QStringLiteral("小１"))), std::vector<int>{1});
}

}  // namespace
}  // namespace tsubura
