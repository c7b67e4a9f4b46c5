/*
 * Checks otherStudentLines, which reads 新名簿.txt from the data root and makes one display line per
 * status-0 entry while refreshing the by-number name and grade tables in SharedState. Also checks
 * studentOfOtherStudentLine, which reads the student number back from such a line. A second test
 * covers a malformed line and a missing file.
 */
#include "hub/other_students.h"

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "roster/student_entry.h"
#include "shell/shared_state.h"
#include "test_support.h"

namespace tsubura {
namespace {

class OtherStudents : public ::testing::Test {
protected:
    // Points the data root at a fresh temporary folder, so the roster read is the one each test
    // writes.
    void SetUp() override {
        state->folders.dataRoot = dir.path();
        state->schoolYear = 2005;  // birth year 1997 → 小２, 1990 → 中３, 1980 → no label
        state->nameListSwitch = Value(1.0);
    }
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    test::TempDir dir;
};

TEST_F(OtherStudents, ListsEveryStatus0LineInFileOrderWithItsGradeNameFieldAndNumber) {
    dir.writeText(QStringLiteral("新名簿.txt"), {
                                                   QStringLiteral("12,1997,0,0,\"山田 太郎\",0,\"\",\"\""),
                                                   QStringLiteral("3,1998,0,0,\"佐藤\",2,\"\",\"\""),  // listed in the name list, not here
                                                   QStringLiteral("9,1980,0,0,\"先生★\",0,\"\",\"\""),
                                                   QStringLiteral("7,1992,0,0,\"高橋\",1,\"\",\"\""),
                                                   QStringLiteral("2,1990,0,0,\"鈴木/一郎\",0,\"\",\"\""),
                                               });
    state->rosterGradeLabels[9] = QStringLiteral("高１");  // a grade without a label keeps the last one
    // Seeded so that the overwrite by entry 7, which has status 1 and is not listed, can be seen.
    state->rosterNames[7] = QStringLiteral("old");

    QStringList lines;
    // An empty optional means the roster was read without error.
    ASSERT_FALSE(otherStudentLines(*state, &lines));
    // Each name is padded to twenty characters before the slash and the student number; 山田 太郎 has
    // five characters, so fifteen spaces follow it.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("小２ /  山田 太郎") + QString(15, QLatin1Char(' ')) + QStringLiteral("/12"),
                         QStringLiteral("高１ /  先生★") + QString(17, QLatin1Char(' ')) + QStringLiteral("/9"),
                         QStringLiteral("中３ /  鈴木/一郎") + QString(15, QLatin1Char(' ')) + QStringLiteral("/2"),
                     }));
    // Every line refreshes the names and labels by number; the by-position tables stay as they were.
    EXPECT_EQ(state->rosterNames[7], fixedField(QStringLiteral("高橋")));
    // Entry 3 has status 2 and is not listed, yet its name and the label 小１ for birth year 1998
    // are still stored under its number.
    EXPECT_EQ(state->rosterNames[3], fixedField(QStringLiteral("佐藤")));
    EXPECT_EQ(state->rosterGradeLabels[3], QStringLiteral("小１"));
    EXPECT_EQ(state->rosterCount, 0);

    std::vector<std::optional<int>> numbers;
    // The number is read back even from 鈴木/一郎, whose name holds a slash, while a line without a
    // trailing number gives nothing.
    for (const QString &line : lines) numbers.push_back(studentOfOtherStudentLine(line));
    EXPECT_EQ(numbers, (std::vector<std::optional<int>>{12, 9, 2}));
    EXPECT_FALSE(studentOfOtherStudentLine(QStringLiteral("小２ 山田")));
}

TEST_F(OtherStudents, AFaultyRosterIsReportedWithTheLinesBeforeIt) {
    dir.writeText(QStringLiteral("新名簿.txt"), {QStringLiteral("12,1997,0,0,\"山田\",0,\"\",\"\""),
                                                QStringLiteral("x,1997,0,0,\"佐藤\",0,\"\",\"\"")});
    QStringList lines;
    const std::optional<RosterError> error = otherStudentLines(*state, &lines);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(lines.size(), 1);

    QFile::remove(dir.file(QStringLiteral("新名簿.txt")));
    EXPECT_TRUE(otherStudentLines(*state, &lines));
    EXPECT_TRUE(lines.isEmpty());
}

}  // namespace
}  // namespace tsubura
