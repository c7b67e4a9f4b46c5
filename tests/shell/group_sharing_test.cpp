/*
 * Checks that every way the program creates files gives the group read and write rights in a
 * set-group-ID folder, even under a umask of 077 that strips them. Each creation path runs twice:
 * in a shared folder with mode 02770, where the group must get rw, and in a private folder with
 * mode 0700, where the group gets what the case lists. Others must gain nothing in either folder.
 */
#include "shell/group_sharing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <functional>
#include <sys/stat.h>

#include "shell/text_file.h"
#include "store/file_replacement.h"
#include "store/result_record.h"
#include "store/results_store.h"
#include "test_support.h"

namespace tsubura {
namespace {

#ifndef _WIN32
mode_t modeOf(const QString &path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // Masking with 07777 keeps permission and special bits and drops the file-type bits of
    // st_mode.
    return st.st_mode & 07777;
}
#endif

// Every way the program creates a file, under a umask that takes the group's rights away.
TEST(GroupSharing, WhatTheProgramCreatesInASetGroupIdFolderTheGroupMayWrite) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no owning group or mode bits: a new file takes the rights of its folder";
#else
    struct Case {
        const char *what;
        std::function<bool(const QString &path)> create;
        // Zero for every case here, since the 077 umask clears all group bits when nothing widens
        // them.
        mode_t groupRightsElsewhere;  // in a folder of one's own: as created, the umask applied
    } cases[] = {
        {"a text file saved anew", [](const QString &path) {
             FileError error;
             return writeTextFile(path, {QStringLiteral("1")}, &error);
         }, 0},
        {"the results file at the first run", [](const QString &path) {
             const ResultRecord run = makeResultRecord(QDateTime(QDate(2026, 12, 13), QTime(9, 0)), 1, 1, 30, QString());
             return !ResultsStore::atPath(path).append(run).has_value();
         }, 0},
        {"a file written beside and renamed into place", [](const QString &path) {
             const std::array<char, 2> bytes{'o', 'k'};
             const std::array<std::span<const char>, 1> parts{std::span<const char>(bytes)};
             // The data goes to the .new path first and is then renamed over the target, so the
             // rights checked are those of the renamed file.
             return !replaceFile(path, path + QStringLiteral(".new"), parts, nullptr, {}).has_value();
         }, 0},
    };
    // Removes group and other rights for every file created below, so any group rights observed
    // must come from the program itself.
    const mode_t oldMask = ::umask(077);
    for (const Case &c : cases) {
        for (const bool shared : {true, false}) {
            test::TempDir dir;
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), shared ? 02770 : 0700), 0);
            const QString path = dir.file(QStringLiteral("file"));
            ASSERT_TRUE(c.create(path)) << c.what;
            // 0060 is group read and write without execute.
            EXPECT_EQ(modeOf(path) & 0070, shared ? 0060u : c.groupRightsElsewhere) << c.what << (shared ? " shared" : " private");
            EXPECT_EQ(modeOf(path) & 0007, 0u) << c.what;  // others gain nothing
        }
    }
    ::umask(oldMask);
#endif
}

}  // namespace
}  // namespace tsubura
