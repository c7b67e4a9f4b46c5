/*
 * Tests how the launcher finds programs and how the main program chooses which launcher to start,
 * on installations built in throw-away folders. writeProgram makes files the system treats as
 * runnable. The first test calls launcher::findPrograms with and without a folder of installed
 * programs. The second calls launcherCall before and after the installation gets its own launcher.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "program_list.h"
#include "shell/windows/app_navigator.h"
#include "test_support.h"

namespace tsubura {
namespace {

using test::TempDir;

// A program file as the system runs it: an .exe on Windows, an executable file elsewhere.
QString writeProgram(const TempDir &dir, const QString &name) {
#ifdef Q_OS_WIN
    // On Windows the file gets ".exe". The returned full path includes that suffix, so it compares
    // equal to the paths the launcher reports.
    const QString file = name + QStringLiteral(".exe");
#else
    const QString file = name;
#endif
    dir.writeBytes(file, "program");
    // Owner execute permission makes the file runnable elsewhere than on Windows; its content
    // "program" is never run.
    QFile(dir.file(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.file(file);
}

TEST(Launcher, ListsEachFolderWithAProgramAndOnWindowsTheInstalledOneForAFolderWithData) {
    TempDir installation;
    TempDir installed;
    writeProgram(installation, QStringLiteral("起動/ランチャーc"));
    const QString drill = writeProgram(installation, QStringLiteral("かず/kazu"));
    writeProgram(installation, QStringLiteral("かず/kazu-data"));
    writeProgram(installation, QStringLiteral("ツブラ/tsubura-data"));
    // Written without execute bits, so this file is not a runnable program.
    installation.writeBytes(QStringLiteral("ツブラ/tsubura"), "#!/bin/sh\n");  // a Linux PC's script, not runnable
    installation.writeBytes(QStringLiteral("data/ツブラ/共通データ.txt"), "");
    installation.writeBytes(QStringLiteral("写真/notes.txt"), "");               // no program, no data folder
    writeProgram(installed, QStringLiteral("tsubura-data"));
    const QString installedDrill = writeProgram(installed, QStringLiteral("tsubura"));
    writeProgram(installed, QStringLiteral("ランチャーc"));

    const QDir root(installation.path());
    // Only かず is expected. 起動 is the folder passed as the launcher's own, 写真 has neither a program
    // nor data, and ツブラ is left out although its tsubura-data is executable.
    const QList<launcher::Program> alone = launcher::findPrograms(root, QStringLiteral("起動"));
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(alone[0].title, QStringLiteral("かず"));
    EXPECT_EQ(alone[0].path, drill);
    EXPECT_TRUE(alone[0].arguments.isEmpty());

    // With an installed-programs folder, ツブラ, which has a data folder, is added after かず, using
    // the installed tsubura.
    const QList<launcher::Program> withInstalled =
        launcher::findPrograms(root, QStringLiteral("起動"), QDir(installed.path()));
    ASSERT_EQ(withInstalled.size(), 2);
    EXPECT_EQ(withInstalled[0].path, drill);
    EXPECT_EQ(withInstalled[1].title, QStringLiteral("ツブラ"));
    EXPECT_EQ(withInstalled[1].path, installedDrill);
    // The installed program gets the installation's absolute path in native form, so it runs on
    // this installation and not on one it finds by itself.
    EXPECT_EQ(withInstalled[1].arguments,
              (QStringList{QStringLiteral("--installation"), QDir::toNativeSeparators(root.absolutePath())}));
}

// programDir names ツブラ/ inside the installation; the folder itself is never created for this test.
TEST(Launcher, TheProgramStartsTheInstallationsLauncherAndOnWindowsElseTheInstalledOne) {
    TempDir installation;
    TempDir installed;
    const QString programDir = installation.file(QStringLiteral("ツブラ/"));
    const QString installedLauncher = writeProgram(installed, QStringLiteral("ランチャーc"));

    // Before the installation has a launcher of its own, Windows picks the installed one and
    // passes "001" plus --installation with the cleaned installation path. Elsewhere the call
    // still names the installation's 起動/ランチャーc, although that file does not exist yet.
    const LauncherCall withoutOwn = launcherCall(programDir, installed.path());
#ifdef Q_OS_WIN
    EXPECT_EQ(withoutOwn.program, installedLauncher);
    EXPECT_EQ(withoutOwn.arguments, (QStringList{QStringLiteral("001"), QStringLiteral("--installation"),
                                                 QDir::toNativeSeparators(QDir::cleanPath(installation.path()))}));
#else
    EXPECT_EQ(withoutOwn.program, installation.file(QStringLiteral("起動/ランチャーc")));
    EXPECT_EQ(withoutOwn.arguments, QStringList{QStringLiteral("001")});
    // Marks the variable as used so that non-Windows builds raise no unused-variable warning.
    Q_UNUSED(installedLauncher);
#endif

    // Once the installation has its own launcher, every platform starts it with "001" alone.
    const QString own = writeProgram(installation, QStringLiteral("起動/ランチャーc"));
    const LauncherCall withOwn = launcherCall(programDir, installed.path());
    EXPECT_EQ(withOwn.program, own);
    EXPECT_EQ(withOwn.arguments, QStringList{QStringLiteral("001")});
}

}  // namespace
}  // namespace tsubura
