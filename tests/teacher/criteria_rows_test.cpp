/*
 * Checks that criteria rows typed into a twelve-column grid are saved to a comma-separated text
 * file and read back unchanged in meaning. saveCriteriaRows turns typed cells into the stored
 * form: full-width digits, spaces and signs become ASCII, and a whole number written with a point
 * loses it. The result is written as Windows-31J under a fixed heading line with CRLF endings.
 * loadCriteria then reads the file back. A cell that could not be stored as typed makes the whole
 * save fail, and the file on disk keeps its earlier bytes.
 */
#include <gtest/gtest.h>

#include "shell/text_file.h"
#include "teacher/criteria_rows.h"
#include "test_support.h"

namespace tsubura {
namespace {

// The heading names nine columns and leaves the last three blank, so refusals in columns 10 to 12
// carry no name in brackets and their expected messages end in a colon instead.
const QString kHeading = QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,");

TEST(CriteriaRows, TypedRowsAreWrittenAsTheLoaderReadsThem) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("c.txt"));
    const CriteriaRows typed{
        {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("1.50"),
         QStringLiteral("0123"), {}, QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("メモ"), {}, QStringLiteral("x")},
        // Numbers typed full-width through an input method, a whole number with a point.
        {QStringLiteral("５０"), QStringLiteral("　３０"), QStringLiteral("－１"), QStringLiteral("12.0"), QStringLiteral("１．２５"),
         {}, {}, {}, {}, {}, {}, {}},
    };
    // The save returns an error value only on failure, so an empty result means the file was
    // written.
    ASSERT_FALSE(saveCriteriaRows(path, typed));
    // "1.50" is stored as 1.5, while "0123" in the sixth column keeps its leading zero. Blank
    // cells stay as empty fields, so every line still has twelve fields.
    const QString written = kHeading + QStringLiteral("\r\n20,30,100,10,1.5,0123,,7,1,メモ,,x\r\n50,30,-1,12,1.25,,,,,,,\r\n");
    EXPECT_EQ(dir.readBytes(QStringLiteral("c.txt")), encodeWindows31j(written).value());

    CriteriaTable table;
    int lastRow = 0;
    ASSERT_FALSE(loadCriteria(path, table, &lastRow));
    // Two data rows under the heading give a last row of 2.
    EXPECT_EQ(lastRow, 2);
    // The first level reads back with the point-trimmed 1.5 and the text cells as saved.
    EXPECT_EQ(criteriaRows(table, lastRow)[0], QStringList({QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("100"),
                                                             QStringLiteral("10"), QStringLiteral("1.5"), QStringLiteral("0123"), {},
                                                             QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("メモ"), {},
                                                             QStringLiteral("x")}));
}

// A cell that would not read back as typed is refused by level and column; the file stays.
TEST(CriteriaRows, CellsThatCannotBeStoredAreRefusedByLevelAndColumn) {
    // Each case puts one bad value into a single column of the second level, together with the
    // start expected in the message and a word its reason must contain.
    struct Case {
        int column;  // 0..11
        QString typed;
        const char *where;
        const char *why;
    } cases[] = {
        {0, QStringLiteral("1,5"), "レベル2 1列目（目標Time）", "カンマ"},
        {6, QStringLiteral("a\"b"), "レベル2 7列目（禁点）", "引用符"},
        {10, QStringLiteral("a\x1a"), "レベル2 11列目:", "制御文字"},
        {1, QStringLiteral("100000"), "レベル2 2列目（最低Time）", "範囲外"},
        {3, QStringLiteral("40000"), "レベル2 4列目（ｸﾘｱ回数）", "範囲外"},
        {9, QStringLiteral("😀"), "レベル2 10列目:", "Shift-JIS"},
        // Read as 0, these would be stored as 0 while the grid still showed them.
        {0, QString(), "レベル2 1列目（目標Time）", "空"},
        {4, QStringLiteral(" "), "レベル2 5列目（ﾎﾟｲﾝﾄ倍率）", "空"},
        {1, QStringLiteral("abc"), "レベル2 2列目（最低Time）", "数ではありません"},
        {2, QStringLiteral("５O"), "レベル2 3列目（ｸﾘｱﾎﾟｲﾝﾄ）", "数ではありません"},
        {0, QStringLiteral("1e3"), "レベル2 1列目（目標Time）", "数ではありません"},
        // No time limit at all: the level could not be started.
        {1, QStringLiteral("0"), "レベル2 2列目（最低Time）", "1秒以上"},
        // Not rounded to a number the teacher did not type.
        {3, QStringLiteral("12.4"), "レベル2 4列目（ｸﾘｱ回数）", "整数"},
        {0, QStringLiteral("１５．５"), "レベル2 1列目（目標Time）", "整数"},
    };
    for (const Case &c : cases) {
        test::TempDir dir;
        // A valid earlier file is written first so the test can prove that a refused save leaves
        // it byte for byte.
        dir.writeText(QStringLiteral("c.txt"), {kHeading, QStringLiteral("20,30,100,10,1,,,,,,,")});
        const QByteArray before = dir.readBytes(QStringLiteral("c.txt"));
        // Every other cell holds "1", which passes in each column, so only the case's own cell can
        // cause the refusal.
        CriteriaRows rows(2, QStringList(12, QStringLiteral("1")));
        rows[1][c.column] = c.typed;
        const auto error = saveCriteriaRows(dir.file(QStringLiteral("c.txt")), rows);
        ASSERT_TRUE(error.has_value()) << c.where;
        EXPECT_EQ(error->path, dir.file(QStringLiteral("c.txt")));
        // Levels and columns are counted from 1 in the message, so index 1 and column 0 become
        // レベル2 1列目.
        EXPECT_TRUE(error->message.startsWith(QString::fromUtf8(c.where))) << error->message.toStdString();
        EXPECT_TRUE(error->message.contains(QString::fromUtf8(c.why))) << error->message.toStdString();
        EXPECT_EQ(dir.readBytes(QStringLiteral("c.txt")), before);
    }
}

}  // namespace
}  // namespace tsubura
