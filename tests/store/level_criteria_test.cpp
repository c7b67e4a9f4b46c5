/*
 * Tests loadCriteria and saveCriteria on a comma-separated criteria file whose first line is a
 * heading. Row 0 of CriteriaTable takes the heading and row n takes level n. Numeric columns
 * become whole numbers, with decimals rounded, or a float multiplier, and the other columns keep
 * text or nothing as Values. A refused file yields an error naming the line and leaves the table
 * as it was. Saving the loaded rows reproduces the input bytes, and a refused save leaves the
 * target file untouched.
 */
#include <gtest/gtest.h>

#include "store/level_criteria.h"
#include "test_support.h"

namespace tsubura {
namespace {

// Twelve columns: nine named ones and three unnamed spare ones.
const QString kHeading = QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,");

TEST(Criteria, HeadingIsRowZeroAndLevelsFollow) {
    test::TempDir dir;
    dir.writeText(QStringLiteral("c.txt"), {kHeading, QStringLiteral("20,30,100,10,1.5,20,0,7,1,x,,"),
                                            QStringLiteral("25.5,30.5,100,10,1,,,,,,,")});
    CriteriaTable table;
    ASSERT_FALSE(loadCriteria(dir.file(QStringLiteral("c.txt")), table).has_value());
    // In the heading row the numeric fields stay 0, while the Value columns keep the heading
    // words.
    EXPECT_EQ(table[0].targetTime, 0);
    EXPECT_EQ(table[0].overuseCount.toText(), QStringLiteral("禁回"));
    EXPECT_EQ(table[0].overuseDays.toText(), QStringLiteral("禁期間"));
    EXPECT_EQ(table[1].targetTime, 20);
    EXPECT_EQ(table[1].pointMultiplier, 1.5f);
    EXPECT_EQ(table[1].recentDays.toNumber(), 7);
    EXPECT_EQ(table[1].spareColumn10.toText(), QStringLiteral("x"));
    EXPECT_EQ(table[2].targetTime, 26);  // decimals are rounded into whole columns, halves to even
    // 30.5 goes to 30 by the same halves-to-even rule.
    EXPECT_EQ(table[2].minTime, 30);
    EXPECT_TRUE(table[2].overuseCount.isNothing());
    EXPECT_EQ(table[3].targetTime, 0);   // no row: stays as it was
}

TEST(Criteria, OnlyHeadingLeavesLevelsAtZero) {
    test::TempDir dir;
    dir.writeText(QStringLiteral("c.txt"), {kHeading});
    CriteriaTable table;
    ASSERT_FALSE(loadCriteria(dir.file(QStringLiteral("c.txt")), table).has_value());
    EXPECT_EQ(table[1].targetTime, 0);
    EXPECT_EQ(table[1].pointMultiplier, 0.0f);
}

TEST(Criteria, BadFilesAreRefusedAndLeaveTheTable) {
    QStringList tooLong{kHeading};
    // Thirty-six level rows make 37 lines, one more than the file allows.
    for (int level = 1; level <= 36; ++level) tooLong << QStringLiteral("20,30,100,10,1,0,0,7,1,,,");
    // The cases are too few columns, too many lines, a clear count of 40000, the smallest int as
    // minimum time, a target time of 1e19, and a multiplier of 4e38, which exceeds float.
    struct Case {
        QStringList lines;
        const char *fragment;
    } cases[] = {
        {{kHeading, QStringLiteral("20,30,100,10,1,0")}, "2行目: 項目が足りません"},
        {tooLong, "37行目: 行が多すぎます"},
        {{kHeading, QStringLiteral("20,30,100,40000,1,0,0,7,1,,,")}, "2行目: ｸﾘｱ回数の値 40000 が範囲外です"},
        {{kHeading, QStringLiteral("20,-2147483648,100,10,1,0,0,7,1,,,")}, "最低Timeの値 -2147483648 が範囲外です"},
        {{kHeading, QStringLiteral("10000000000000000000,30,100,10,1,0,0,7,1,,,")}, "目標Time"},
        {{kHeading, QStringLiteral("20,30,100,10,400000000000000000000000000000000000000,0,0,7,1,,,")}, "ﾎﾟｲﾝﾄ倍率の値 4e+38"},
    };
    for (const Case &c : cases) {
        test::TempDir dir;
        dir.writeText(QStringLiteral("c.txt"), c.lines);
        CriteriaTable table;
        // If this marker survives, the refused load did not partly fill the table.
        table[1].targetTime = 77;
        const auto error = loadCriteria(dir.file(QStringLiteral("c.txt")), table);
        ASSERT_TRUE(error.has_value()) << c.fragment;
        EXPECT_TRUE(error->message.contains(QString::fromUtf8(c.fragment))) << error->message.toStdString();
        EXPECT_EQ(table[1].targetTime, 77);
    }
}

TEST(Criteria, SaveAndLoadKeepEveryCell) {
    test::TempDir dir;
    dir.writeText(QStringLiteral("c.txt"), {kHeading, QStringLiteral("20,30,100,10,1.1,20,,7,1,a,,z"),
                                            QStringLiteral("30,45,9999,9999,0.7,0,300,14,0.5,,,")});
    CriteriaTable table;
    ASSERT_FALSE(loadCriteria(dir.file(QStringLiteral("c.txt")), table).has_value());
    // The count 2 makes the save write the heading and levels 1 and 2, the same rows that were
    // read.
    ASSERT_FALSE(saveCriteria(dir.file(QStringLiteral("d.txt")), table, 2).has_value());
    EXPECT_EQ(dir.readBytes(QStringLiteral("d.txt")), dir.readBytes(QStringLiteral("c.txt")));

    // A comma inside a cell cannot be written as one cell of this file, so the save is refused and
    // the earlier d.txt stays.
    table[1].spareColumn11 = Value::text(QStringLiteral("a,b"));
    const auto error = saveCriteria(dir.file(QStringLiteral("d.txt")), table, 2);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(dir.readBytes(QStringLiteral("d.txt")), dir.readBytes(QStringLiteral("c.txt")));  // untouched
}

}  // namespace
}  // namespace tsubura
