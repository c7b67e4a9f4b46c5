/*
 * Checks runStartUp, which reads the installation's settings files into SharedState in turn. It
 * reads パスデータ.txt for the data folder, then 共通データ.txt, the time and count file under ツブラ and the
 * sound file under 音フォルダ. It stops at the first file that is missing, short of items or a symbolic
 * link, and returns an error with that file's path and a message. dataRootFrom and
 * splitSchoolLabel, two pieces of that reading, are also checked on their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shell/settings_files.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "test_support.h"

namespace tsubura {
namespace {

TEST(StartUp, FillsFoldersSettingsCriteriaAndSounds) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    SharedState state;
    // writeInstallation writes a complete set of files, so start-up must succeed and every value
    // below comes from those files.
    ASSERT_FALSE(runStartUp(state, programDir).has_value());

    const QString data = dir.file(QStringLiteral("data/"));
    EXPECT_EQ(state.folders.dataRoot, data);
    EXPECT_EQ(state.folders.programFolderName, QStringLiteral("ツブラ"));
    EXPECT_EQ(state.folders.programDataDir, data + QStringLiteral("ツブラ/"));
    EXPECT_EQ(state.folders.soundDir, data + QStringLiteral("音フォルダ/"));
    EXPECT_EQ(state.schoolYearStartMonth.toNumber(), 4);
    EXPECT_EQ(state.schoolCode, QStringLiteral("12345"));
    EXPECT_EQ(state.schoolLabel, QStringLiteral("さくら教室"));
    EXPECT_EQ(state.dataChangePassword.toText(), QStringLiteral("0123"));
    EXPECT_EQ(state.programTitle, QStringLiteral("ツブラ"));
    // The third criterion's point multiplier and a sound table entry show that the criteria and
    // the sound files were read.
    EXPECT_EQ(state.criteria[2].pointMultiplier, 1.5f);
    EXPECT_EQ(state.soundTable[2][2], QStringLiteral("maru2"));
}

TEST(StartUp, DataRootWithoutSeparatorIsNotRepaired) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    // The first line gives the data folder as ".../data" with no separator at the end; the second
    // line is the same row of numbers the installation uses.
    dir.writeText(QStringLiteral("パスデータ.txt"), {dir.file(QStringLiteral("data")), QStringLiteral("2,3,4,5,6,7,8,9,10")});
    SharedState state;
    const auto error = runStartUp(state, programDir);
    ASSERT_TRUE(error.has_value());  // "data共通データ.txt" does not exist
    // File names are appended to the data folder as given: "data" + "共通データ.txt" makes
    // "data共通データ.txt" beside the folder, and the error names that path.
    EXPECT_EQ(error->path, dir.file(QStringLiteral("data共通データ.txt")));
}

TEST(StartUp, ARelativeDataFolderBelongsToTheInstallationNotToTheCurrentDirectory) {
    struct Case {
        const char *item;
        const char *root;
    } cases[] = {
        {"/srv/school/data/", "/srv/school/data/"},
        {"data/", "/inst/data/"},
        {"./data/", "/inst/data/"},
        {"../shared/data/", "/shared/data/"},
        {"data", "/inst/data"},
        {"", "/inst/"},
    };
    // Absolute items stay as they are. Relative ones are resolved against the installation folder,
    // with "." and ".." removed: "../shared/data/" under "/inst" gives "/shared/data/". A
    // separator at the end is kept only when the item has one, and an empty item gives the
    // installation folder itself with a separator.
    for (const Case &c : cases)
        EXPECT_EQ(dataRootFrom(QString::fromUtf8(c.item), QStringLiteral("/inst")), QString::fromUtf8(c.root)) << c.item;

    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    dir.writeText(QStringLiteral("パスデータ.txt"), {QStringLiteral("data/"), QStringLiteral("2,3,4,5,6,7,8,9,10")});
    const QString started = QDir::currentPath();
    // Moving the current directory elsewhere makes any resolution against it point to the wrong
    // folder and fail.
    QDir::setCurrent(QDir::tempPath());
    SharedState state;
    const auto error = runStartUp(state, programDir);
    // The directory is put back before any assertion, so a failure cannot leave the next tests in
    // the temporary folder.
    QDir::setCurrent(started);
    // The message is built only on failure, when an error is present.
    ASSERT_FALSE(error.has_value()) << error->message.toStdString();
    EXPECT_EQ(state.folders.dataRoot, dir.file(QStringLiteral("data/")));
}

TEST(StartUp, NamesTheFileThatStopsIt) {
    struct Case {
        const char *file;
        // Any other list replaces the file's lines with these.
        QStringList lines;  // empty: remove the file
        const char *fragment;
    } cases[] = {
        {"パスデータ.txt", {}, "ファイルがありません"},
        {"data/共通データ.txt", {QStringLiteral("4,さくら,0")}, "項目が足りません"},
        {"data/ツブラ/タイム回数データ.txt", {}, "ファイルがありません"},
        {"data/ツブラ/タイム回数データ.txt", {QStringLiteral("a,b,c,d,e,f,g,h,i,,,"), QStringLiteral("20,30,100")}, "項目が足りません"},
        {"data/音フォルダ/新音ファイル.txt", {}, "ファイルがありません"},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh, complete installation, so only the one damaged file can
        // stop start-up.
        test::TempDir dir;
        const QString programDir = test::writeInstallation(dir);
        const QString name = QString::fromUtf8(c.file);
        if (c.lines.isEmpty())
            QFile::remove(dir.file(name));
        else
            dir.writeText(name, c.lines);
        SharedState state;
        const auto error = runStartUp(state, programDir);
        ASSERT_TRUE(error.has_value()) << c.file;
        // The error must name the damaged file itself, not the folder or a file read earlier.
        EXPECT_EQ(error->path, dir.file(name)) << c.file;
        EXPECT_TRUE(error->message.contains(QString::fromUtf8(c.fragment))) << error->message.toStdString();
    }
}

TEST(StartUp, RefusesADataFileThatIsALinkNamingItsTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link; a symbolic link needs a privilege there";
#endif
    // Every PC must read and write the same files: a link may lead each PC elsewhere.
    for (const char *file : {"パスデータ.txt", "data/共通データ.txt", "data/新名簿.txt", "data/ツブラ/タイム回数データ.txt",
                             "data/ツブラ/成績累積データ.dat", "data/ツブラ/成績累積データtemp.dat"}) {
        test::TempDir dir;
        test::TempDir elsewhere;
        const QString programDir = test::writeInstallation(dir);
        const QString name = QString::fromUtf8(file);
        // Files the installation does not contain yet, such as the results files, get an empty
        // target, so every name can be a link.
        if (QFile::exists(dir.file(name)))
            ASSERT_TRUE(QFile::rename(dir.file(name), elsewhere.file(QStringLiteral("moved"))));
        else
            elsewhere.writeBytes(QStringLiteral("moved"), {});
        // The link stands where the file was and points into the other folder.
        ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("moved")), dir.file(name)));

        SharedState state;
        const auto error = runStartUp(state, programDir);

        ASSERT_TRUE(error.has_value()) << file;
        EXPECT_EQ(error->path, dir.file(name)) << file;
        // The message must also name the link's target.
        EXPECT_TRUE(error->message.contains(QStringLiteral("シンボリックリンクです（リンク先: ") + elsewhere.file(QStringLiteral("moved"))))
            << error->message.toStdString();
    }
}

// splitSchoolLabel takes five leading half-width letters or digits as the code and the rest as the
// label. "00000" is no code, so that item stays whole, and an empty item gives an empty code and
// label.
TEST(SchoolLabel, SplitsALeadingCode) {
    struct Case {
        const char *item, *code, *label;
    } cases[] = {
        {"12345さくら教室", "12345", "さくら教室"},
        {"さくら教室", "", "さくら教室"},
        {"12a45東京", "12a45", "東京"},
        {"00000東京", "", "00000東京"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const SchoolLabelParts parts = splitSchoolLabel(QString::fromUtf8(c.item));
        EXPECT_EQ(parts.code, QString::fromUtf8(c.code)) << c.item;
        EXPECT_EQ(parts.label, QString::fromUtf8(c.label)) << c.item;
    }
}

}  // namespace
}  // namespace tsubura
