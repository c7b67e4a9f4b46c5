/*
 * Checks the two steps that set up a new installation. newSchoolProblem judges a school item and
 * password before anything is written, and returns a message naming the first problem or nothing
 * when they are accepted. installationPlan and layOutInstallation then write the files into an
 * empty folder. runStartUp reads those files back through the same path the program takes at
 * start.
 */
#include <gtest/gtest.h>

#include "shell/installation_folder.h"
#include "shell/new_installation.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "test_support.h"

namespace tsubura {
namespace {

TEST(NewInstallation, RefusesWhatTheCommonDataFileCannotHold) {
    struct Case {
        const char *school;
        const char *password;
        const char *problem;  // nullptr: accepted
    } cases[] = {
        {"12345さくら教室", "1234", nullptr},
        {"さくら教室", "0420", nullptr},
        {"12a45東京", "a b", nullptr},
        {"00000東京", "x", nullptr},  // no code: the whole item is the label
        {"1組さくら教室", "1234", "半角英数字5文字"},
        {"123４5さくら", "1234", "半角英数字5文字"},
        {"", "1234", "空です"},
        {"さくら\"教室", "1234", "「\"」は使えません"},
        {"さくら\n教室", "1234", "改行"},
        {"さくら教室", "", "パスワード: 空です"},
        {"さくら教室", "한", "Shift-JIS"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> problem = newSchoolProblem({QString::fromUtf8(c.school), QString::fromUtf8(c.password)});
        if (!c.problem) {
            // The streamed message is built only when the expectation fails, that is when a
            // problem is present, so the dereference never meets an empty optional.
            EXPECT_FALSE(problem.has_value()) << c.school << ": " << problem->toStdString();
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.school;
        // Only a fragment of the message is compared, so the rest of the wording can change
        // without touching these cases.
        EXPECT_TRUE(problem->contains(QString::fromUtf8(c.problem))) << c.school << ": " << problem->toStdString();
    }
}

// What the school chose reads back unchanged, commas and surrounding spaces included.
TEST(NewInstallation, StartsWithTheSchoolsOwnSettings) {
    struct Case {
        const char *school, *password, *code, *label;
    } cases[] = {
        {"12345さくら教室", "0420", "12345", "さくら教室"},
        {"さくら教室, 本校", " 12 34 ", "", "さくら教室, 本校"},
    };
    for (const Case &c : cases) {
        test::TempDir dir;
        // Each case lays out into its own empty temporary folder, so nothing from the case before
        // counts as already there.
        const LayOutResult laid = layOutInstallation(dir.path(), installationPlan({QString::fromUtf8(c.school), QString::fromUtf8(c.password)}));
        ASSERT_TRUE(laid.existing.isEmpty() && laid.error.isEmpty()) << laid.error.toStdString();
        SharedState state;
        // An empty result from runStartUp means every settings file was read.
        ASSERT_FALSE(runStartUp(state, programDirOfInstallation(dir.path())).has_value()) << c.school;
        EXPECT_EQ(state.schoolCode, QString::fromUtf8(c.code));
        EXPECT_EQ(state.schoolLabel, QString::fromUtf8(c.label));
        EXPECT_EQ(state.dataChangePassword.toText(), QString::fromUtf8(c.password));
        EXPECT_EQ(state.schoolYearStartMonth.toNumber(), 4);
        EXPECT_EQ(state.folders.dataRoot, dir.file(QStringLiteral("data/")));
        // The program's data folder sits under data/, which the installation root holds.
        EXPECT_EQ(state.folders.programDataDir, dir.file(QStringLiteral("data/ツブラ/")));
    }
}

}  // namespace
}  // namespace tsubura
