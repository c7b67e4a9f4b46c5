/*
 * Tests how the program folder is located from the executable's folder, an optional --installation
 * folder and a list of configuration files, plus how the XDG rules produce that list and how
 * writing a configuration file is checked. Each fixture builds a temporary tree: a portable folder
 * holding パスデータ.txt beside a ツブラ program folder, a school folder holding only パスデータ.txt, and
 * usr/bin and empty folders holding nothing. findProgramFolder returns either a program folder
 * ending in a slash or a problem message, never both.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shell/installation_folder.h"
#include "test_support.h"

namespace tsubura {
namespace {

// Three places a program may be started from or pointed at: a portable installation (the
// demo's layout), a school's installation folder and a folder that is neither.
class InstallationFolderTest : public ::testing::Test {
protected:
    // A folder counts as an installation here when it holds パスデータ.txt; school has no ツブラ folder
    // created, yet school/ツブラ/ is still the expected answer.
    void SetUp() override {
        dir.writeText(QStringLiteral("portable/パスデータ.txt"), {QStringLiteral("data/")});
        QDir().mkpath(dir.file(QStringLiteral("portable/ツブラ")));
        dir.writeText(QStringLiteral("school/パスデータ.txt"), {QStringLiteral("data/")});
        QDir().mkpath(dir.file(QStringLiteral("usr/bin")));
        QDir().mkpath(dir.file(QStringLiteral("empty")));
    }
    // Writes the installation folder as one UTF-8 line and returns the file's full path for the
    // case lists.
    QString configuration(const QString &name, const QString &content) const {
        dir.writeBytes(name, content.toUtf8() + '\n');
        return dir.file(name);
    }

    test::TempDir dir;
};

TEST_F(InstallationFolderTest, FindsTheProgramFolderInOrder) {
    const QString installed = dir.file(QStringLiteral("usr/bin"));
    const QString portable = dir.file(QStringLiteral("portable/ツブラ"));
    const QString school = dir.file(QStringLiteral("school"));
    const QString schoolProgram = dir.file(QStringLiteral("school/ツブラ/"));
    // The user file and the system file both name the school; the relative file names it as
    // ../../school from its own folder.
    const QString userFile = configuration(QStringLiteral("home/tsubura/installation"), school);
    const QString relativeFile = configuration(QStringLiteral("rel/tsubura/installation"), QStringLiteral("../../school"));
    const QString systemFile = configuration(QStringLiteral("etc/tsubura/installation"), school);
    const QString missingFile = dir.file(QStringLiteral("nowhere/tsubura/installation"));
    // Names a folder without パスデータ.txt, so reading it must yield a problem.
    const QString wrongFile = configuration(QStringLiteral("wrong/tsubura/installation"), dir.file(QStringLiteral("empty")));

    struct Case {
        const char *what;
        QString executableFolder;
        std::optional<QString> option;
        QStringList configurationFiles;
        // Empty means the case expects no folder and a message containing problem.
        QString programDir;  // empty: none found
        QString problem;     // a part of the message then
    } cases[] = {
        {"portable", portable, std::nullopt, {userFile}, portable + QLatin1Char('/'), {}},
        {"option before portable", portable, school, {}, schoolProgram, {}},
        {"option without path file", installed, dir.file(QStringLiteral("empty")), {userFile}, {}, QStringLiteral("パスデータ.txt がありません")},
        {"option without a folder", installed, QString(), {userFile}, {}, QStringLiteral("--installation にフォルダ")},
        {"the user's file", installed, std::nullopt, {userFile, wrongFile}, schoolProgram, {}},
        {"a missing file is passed over", installed, std::nullopt, {missingFile, systemFile}, schoolProgram, {}},
        {"relative to the file", installed, std::nullopt, {relativeFile}, schoolProgram, {}},
        {"a file naming no installation", installed, std::nullopt, {wrongFile, systemFile}, {}, wrongFile},
        {"nothing", installed, std::nullopt, {missingFile}, {}, QStringLiteral("tsubura-data init")},
    };
    for (const Case &c : cases) {
        // Expected order: an executable inside a portable layout wins unless an option is given;
        // then the option; then the first configuration file that exists.
        const ProgramFolder found = findProgramFolder({c.executableFolder, c.option, c.configurationFiles});
        EXPECT_EQ(found.programDir, c.programDir) << c.what;
        // For failures only part of the message is compared, since the full text may carry paths.
        if (c.programDir.isEmpty())
            EXPECT_TRUE(found.problem.contains(c.problem)) << c.what << ": " << found.problem.toStdString();
        else
            EXPECT_TRUE(found.problem.isEmpty()) << c.what;
    }
}

// With HOME set and both XDG variables empty, the XDG defaults apply: ~/.config for the account,
// /etc/xdg for every account.
TEST_F(InstallationFolderTest, ConfigurationFilesFollowTheXdgFolders) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no XDG folders: the account's and every account's folders come from the system";
#endif
    const test::ScopedEnvironment home("HOME", QStringLiteral("/home/t"));
    const test::ScopedEnvironment noConfigHome("XDG_CONFIG_HOME", QString());
    const test::ScopedEnvironment noConfigDirs("XDG_CONFIG_DIRS", QString());
    EXPECT_EQ(installationConfigurationFiles(),
              (QStringList{QStringLiteral("/home/t/.config/tsubura/installation"), QStringLiteral("/etc/xdg/tsubura/installation")}));
    EXPECT_EQ(userInstallationConfigurationFile(), QStringLiteral("/home/t/.config/tsubura/installation"));
    {
        const test::ScopedEnvironment configHome("XDG_CONFIG_HOME", QStringLiteral("/c"));
        // XDG_CONFIG_DIRS is colon-separated and is read in order after XDG_CONFIG_HOME.
        const test::ScopedEnvironment configDirs("XDG_CONFIG_DIRS", QStringLiteral("/a:/b"));
        EXPECT_EQ(installationConfigurationFiles(),
                  (QStringList{QStringLiteral("/c/tsubura/installation"), QStringLiteral("/a/tsubura/installation"),
                               QStringLiteral("/b/tsubura/installation")}));
        EXPECT_EQ(userInstallationConfigurationFile(), QStringLiteral("/c/tsubura/installation"));
        // Every user's file stays where every user's copy looks, whatever this account's own folders.
        EXPECT_EQ(systemInstallationConfigurationFile(), QStringLiteral("/etc/xdg/tsubura/installation"));
    }

    // An installed program found through the user's file.
    const test::ScopedEnvironment configHome("XDG_CONFIG_HOME", dir.file(QStringLiteral("home")));
    // The user's file now lives under the temporary home, so the full lookup runs from real XDG
    // paths.
    configuration(QStringLiteral("home/tsubura/installation"), dir.file(QStringLiteral("school")));
    const ProgramFolder found = findProgramFolder({dir.file(QStringLiteral("usr/bin")), std::nullopt, installationConfigurationFiles()});
    EXPECT_EQ(found.programDir, dir.file(QStringLiteral("school/ツブラ/")));
}

// What `tsubura-data use` writes, with --system or without, is read: the account's own choice first.
TEST_F(InstallationFolderTest, TheFilesUseWritesAreReadTheAccountsOwnFirst) {
    // The user's file must come first so that the account's choice overrides the system-wide one.
    const test::ScopedEnvironment noConfigHome("XDG_CONFIG_HOME", QString());
    const test::ScopedEnvironment noConfigDirs("XDG_CONFIG_DIRS", QString());
    const QStringList files = installationConfigurationFiles();
    EXPECT_EQ(files.value(0), userInstallationConfigurationFile());
    // Greater than zero places the system file after the user's file, not merely somewhere in the
    // list.
    EXPECT_GT(files.indexOf(systemInstallationConfigurationFile()), 0) << files.join(QLatin1Char(' ')).toStdString();
}

TEST_F(InstallationFolderTest, WritesTheConfigurationThatFindsTheInstallation) {
    const QString file = dir.file(QStringLiteral("config/tsubura/installation"));
    EXPECT_FALSE(writeInstallationConfiguration(file, dir.file(QStringLiteral("school"))).has_value());
    const ProgramFolder found = findProgramFolder({dir.file(QStringLiteral("usr/bin")), std::nullopt, {file}});
    EXPECT_EQ(found.programDir, dir.file(QStringLiteral("school/ツブラ/")));

    // A folder without パスデータ.txt is refused with a message naming that file.
    const std::optional<QString> refused = writeInstallationConfiguration(file, dir.file(QStringLiteral("empty")));
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("パスデータ.txt")));
    // The refusal leaves the file as it was, so the earlier school folder is still found.
    EXPECT_EQ(findProgramFolder({dir.file(QStringLiteral("usr/bin")), std::nullopt, {file}}).programDir,
              dir.file(QStringLiteral("school/ツブラ/")));  // the earlier choice stands
}

}  // namespace
}  // namespace tsubura
