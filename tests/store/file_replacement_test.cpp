/*
 * Tests saveFile, which writes new content over a file and returns an optional SystemError holding
 * an errno number and a description. test::FailingSaves makes one ReplacementStep fail with a
 * chosen errno while it is in scope. After such a failure the folder must hold only the original
 * entry, with its bytes unchanged. On POSIX, modes read with lstat show that a replaced file keeps
 * its mode and a new file gets the requested mode less the umask. A symbolic link is refused, and
 * the description names the link's target.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cerrno>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "store/file_replacement.h"
#include "test_support.h"

namespace tsubura {
namespace {

using test::TempDir;

#ifndef _WIN32
// Uses lstat, not stat, so a link would report its own mode. The mask 07777 keeps the permission
// and special bits and drops the file type.
mode_t modeOf(const QString &path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}
#endif

#ifdef _WIN32
constexpr const char16_t *kOwnershipWord = u"アクセス権";  // a Windows file has no group
#else
constexpr const char16_t *kOwnershipWord = u"グループ";
#endif

TEST(SaveFile, AStepThatFailsLeavesTheOldFileAsItWasAndNothingBeside) {
    const ReplacementStep steps[] = {ReplacementStep::NewFileCreated, ReplacementStep::NewFileOwned,
                                     ReplacementStep::NewFileHalfWritten, ReplacementStep::NewFileFlushed};
    for (const ReplacementStep step : steps) {
        for (const bool existing : {true, false}) {
            TempDir dir;
            if (existing) dir.writeBytes("settings.txt", "old settings\r\n");
            // While full lives, the given step fails with ENOSPC.
            const test::FailingSaves full(step, ENOSPC);

            const std::optional<SystemError> failure = saveFile(dir.file("settings.txt"), "new settings\r\n");

            ASSERT_TRUE(failure) << int(step);
            EXPECT_EQ(failure->number, ENOSPC) << int(step);
            // Failing to give the new file the old one's group and mode says so.
            const bool owning = existing && step == ReplacementStep::NewFileOwned;
            EXPECT_TRUE(failure->description.contains(owning ? QString::fromUtf16(kOwnershipWord) : QStringLiteral("ディスクの空き容量が足りません")))
                << failure->description.toStdString();
            // No temporary file is left beside the target. Without an old file, the folder stays
            // empty.
            EXPECT_EQ(test::folderEntries(dir.path()), existing ? QStringList{QStringLiteral("settings.txt")} : QStringList{})
                << int(step);
            if (existing) {
                EXPECT_EQ(dir.readBytes("settings.txt"), "old settings\r\n") << int(step);
            }
        }
    }
}

#ifndef _WIN32  // Windows files have no mode: a new one takes the rights of its folder
TEST(SaveFile, KeepsTheModeOfTheFileItReplacesAndGivesANewOneTheRequestedMode) {
    TempDir dir;
    dir.writeBytes("roster.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.file("roster.txt")).constData(), 0640), 0);
    ASSERT_FALSE(saveFile(dir.file("roster.txt"), "new"));
    EXPECT_EQ(dir.readBytes("roster.txt"), "new");
    EXPECT_EQ(modeOf(dir.file("roster.txt")), 0640u);

    // With umask 022, the requested 0777 becomes 0777 & ~022 = 0755. The old umask is restored
    // right away so later tests are unaffected.
    const mode_t umask = ::umask(022);
    ASSERT_FALSE(saveFile(dir.file("start"), "#!/bin/sh\n", 0777));
    ::umask(umask);
    EXPECT_EQ(modeOf(dir.file("start")), 0755u);
    // After both saves the folder holds only the two target files.
    EXPECT_EQ(test::folderEntries(dir.path()), (QStringList{QStringLiteral("roster.txt"), QStringLiteral("start")}));
}
#endif

TEST(SaveFile, RefusesALinkAndLeavesItAndItsTargetAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link; a symbolic link needs a privilege there";
#endif
    TempDir dir;
    TempDir elsewhere;
    elsewhere.writeBytes("unrelated.txt", "someone else's file");
    const QString link = dir.file("criteria.txt");
    // The link points into a different folder, so any write through it would show up there.
    ASSERT_TRUE(QFile::link(elsewhere.file("unrelated.txt"), link));

    const std::optional<SystemError> refusal = saveFile(link, "criteria");

    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->description.contains(QStringLiteral("シンボリックリンク"))) << refusal->description.toStdString();
    EXPECT_TRUE(refusal->description.contains(elsewhere.file("unrelated.txt"))) << refusal->description.toStdString();
    // The link still points at the same target, the target's bytes are unchanged, and no other
    // entry appears.
    EXPECT_EQ(QFile::symLinkTarget(link), elsewhere.file("unrelated.txt"));
    EXPECT_EQ(elsewhere.readBytes("unrelated.txt"), "someone else's file");
    EXPECT_EQ(test::folderEntries(dir.path()), QStringList{QStringLiteral("criteria.txt")});
}

}  // namespace
}  // namespace tsubura
