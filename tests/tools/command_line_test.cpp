/*
 * Runs the built main program and the data tool as child processes on a machine without a display,
 * and checks what they print. Each run gets its environment from withoutDisplay, and
 * test::runToEnd runs it to the end, returning the exit code, standard output and standard error.
 * The first test works through a table of help, version and wrong-usage calls in English and
 * Japanese locales. The other two run only --help and check that the text names every command and
 * option and both configuration files.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "shell/installation_folder.h"
#include "shell/program_options.h"
#include "tools/tool_run.h"

namespace tsubura {
namespace {

using test::ToolRun;

// Paths of the two programs under test, set by the build as compile definitions; every run starts
// these files.
const QString kProgram = QStringLiteral(TSUBURA_PROGRAM);
const QString kDataTool = QStringLiteral(TSUBURA_DATA_TOOL);
// Each locale is a list of "NAME=value" assignments, which withoutDisplay splits and adds on top
// of the base environment.
const QStringList kJapanese{QStringLiteral("LANG=ja_JP.UTF-8")};
const QStringList kEnglish{QStringLiteral("LANG=en_US.UTF-8")};

// A machine without a display (no X, no Wayland, no platform named for Qt), in the locale the
// assignments ("LC_ALL=ja_JP.UTF-8") give.
QProcessEnvironment withoutDisplay(const QStringList &locale) {
    // Starts from a C.UTF-8 environment and removes the display variables, so a program that tried
    // to open a window would have no display. The assignments go in last, so they override the
    // base: "LC_ALL=ja_JP.UTF-8" gives section 0 "LC_ALL" and, from section 1 to the end,
    // "ja_JP.UTF-8".
    QProcessEnvironment environment = test::environmentInLocale(QStringLiteral("C.UTF-8"));
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    for (const QString &assignment : locale)
        environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    return environment;
}

// An empty expected text means that stream must stay empty; otherwise only its start is compared,
// so the help text after that start can change without failing here. Help and version exit with 0,
// and usage mistakes exit with 2.
TEST(CommandLine, HelpVersionAndMistakesAnswerWithoutADisplayInTheLocalesLanguage) {
    // Taken from the build, so the expected version lines follow whatever version is compiled in.
    const QString version = programVersion();
    struct Case {
        QString program;
        QStringList arguments;
        QStringList locale;
        int exitCode;
        QString out;  // the start of standard output
        QString err;  // the start of standard error
    } cases[] = {
        {kProgram, {QStringLiteral("--version")}, kEnglish, 0, QStringLiteral("tsubura (ツブラ) ") + version + QLatin1Char('\n'), {}},
        {kProgram, {QStringLiteral("--version")}, kJapanese, 0, QStringLiteral("ツブラ（tsubura）バージョン ") + version + QLatin1Char('\n'), {}},
        {kProgram, {QStringLiteral("--help")}, kEnglish, 0, QStringLiteral("tsubura (ツブラ) ") + version + QStringLiteral("\n\nusage: tsubura [--installation DIR]\n"), {}},
        {kProgram, {QStringLiteral("-h")}, {QStringLiteral("LC_ALL=ja_JP.UTF-8")}, 0, QStringLiteral("ツブラ（tsubura）バージョン ") + version + QStringLiteral("\n\n使い方: tsubura [--installation フォルダ]\n"), {}},
        {kDataTool, {QStringLiteral("--version")}, kJapanese, 0, QStringLiteral("tsubura-data ") + version + QLatin1Char('\n'), {}},
        {kDataTool, {QStringLiteral("--help")}, kEnglish, 0, QStringLiteral("usage: tsubura-data "), {}},
        {kDataTool, {QStringLiteral("--help")}, kJapanese, 0, QStringLiteral("使い方: tsubura-data "), {}},
        {kDataTool, {QStringLiteral("help")}, {QStringLiteral("LC_MESSAGES=ja_JP.UTF-8")}, 0, QStringLiteral("使い方: tsubura-data "), {}},
        {kDataTool, {}, kEnglish, 2, {}, QStringLiteral("tsubura-data: no command given\n\nusage: tsubura-data ")},
        {kDataTool, {}, kJapanese, 2, {}, QStringLiteral("tsubura-data: コマンドを指定してください\n\n使い方: tsubura-data ")},
        {kDataTool, {QStringLiteral("frobnicate")}, kJapanese, 2, {}, QStringLiteral("tsubura-data: 知らないコマンドです: frobnicate\n")},
        // Wrong usage before any look for the installation.
        {kDataTool, {QStringLiteral("--installation"), QStringLiteral("no-such-folder"), QStringLiteral("frobnicate")}, kEnglish, 2, {},
         QStringLiteral("tsubura-data: unknown command: frobnicate\n")},
        {kDataTool, {QStringLiteral("--frobnicate"), QStringLiteral("check")}, kEnglish, 2, {}, QStringLiteral("tsubura-data: unknown option: --frobnicate\n")},
        {kDataTool, {QStringLiteral("--installation")}, kEnglish, 2, {}, QStringLiteral("tsubura-data: option --installation needs a value\n")},
        {kDataTool, {QStringLiteral("use")}, kJapanese, 2, {}, QStringLiteral("tsubura-data: use の後にインストールフォルダを指定してください\n")},
        // LC_ALL decides over LANG.
        {kDataTool, {QStringLiteral("roster")}, {QStringLiteral("LANG=ja_JP.UTF-8"), QStringLiteral("LC_ALL=en_US.UTF-8")}, 2, {}, QStringLiteral("tsubura-data: roster needs import or export\n")},
    };
    // On Windows only rows with exactly one LANG assignment run, because the other variables do
    // not reach the language there.
    for (const Case &c : cases) {
#ifdef _WIN32
        // Windows takes the language from the account's settings, which Wine sets from LANG alone.
        if (c.locale.size() != 1 || !c.locale[0].startsWith(QStringLiteral("LANG="))) continue;
#endif
        // Killed (-1) when it waits for a display that never comes.
        const ToolRun run = test::runToEnd(c.program, c.arguments, withoutDisplay(c.locale), 10000);
        // A label for failure messages, such as "LANG=en_US.UTF-8 tsubura-data --help";
        // section(-1) keeps only the file name after the last "/".
        const std::string what = (c.locale.join(QLatin1Char(' ')) + QLatin1Char(' ') + c.program.section(QLatin1Char('/'), -1) +
                                  QLatin1Char(' ') + c.arguments.join(QLatin1Char(' ')))
                                     .toStdString();
        // Standard error goes with the exit code so that a wrong code shows why the program
        // stopped.
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err.toStdString();
        // Only the data tool's first three rows and the main program's rows expect output on
        // stdout; mistakes must print nothing there.
        if (c.out.isEmpty())
            EXPECT_TRUE(run.out.isEmpty()) << what << ": " << run.out.toStdString();
        else
            EXPECT_TRUE(run.out.startsWith(c.out)) << what << ": " << run.out.toStdString();
        if (c.err.isEmpty())
            EXPECT_TRUE(run.err.isEmpty()) << what << ": " << run.err.toStdString();
        else
            EXPECT_TRUE(run.err.startsWith(c.err)) << what << ": " << run.err.toStdString();
    }
}

// Each listed word must appear in the English and in the Japanese help; an option written as
// "--headings ja|en" must appear with its choices exactly as spelled.
TEST(CommandLine, EveryCommandAndOptionIsInBothHelps) {
    for (const QStringList &locale : {kEnglish, kJapanese}) {
        const QString help = test::runToEnd(kDataTool, {QStringLiteral("--help")}, withoutDisplay(locale)).out;
        for (const char *word : {"init", "use", "roster import", "roster export", "summary", "ranking", "report", "export",
                                 "check", "results remove", "--installation", "--program-dir", "--version", "--headings ja|en",
                                 "--encoding utf-8|cp932", "--school", "--password", "--group", "--system", "--now",
                                 "--level", "--view", "--student", "--grade-filter", "--levels", "--points-order", "--pdf"})
            EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word << " in " << locale[0].toStdString();
    }
}

// The files `use` writes, as this system names them (on Windows under the account's and the PC's
// own folders), in either language.
TEST(CommandLine, BothHelpsNameTheConfigurationFilesOfThisSystem) {
    // The names help is expected to print come from the same function the programs use. On Windows
    // the user file must also equal the native form of the user configuration path.
    const ConfigurationFileNames files = configurationFilesForHelp();
#ifdef _WIN32
    EXPECT_EQ(files.user, QDir::toNativeSeparators(userInstallationConfigurationFile()));
#endif
    for (const QStringList &locale : {kEnglish, kJapanese})
        for (const QString &program : {kProgram, kDataTool}) {
            // simplified() turns each run of whitespace, line breaks included, into one space
            // before the search, for both programs in both languages.
            const QString help = test::runToEnd(program, {QStringLiteral("--help")}, withoutDisplay(locale)).out.simplified();
            EXPECT_TRUE(help.contains(files.user) && help.contains(files.system)) << help.toStdString();
        }
}

}  // namespace
}  // namespace tsubura
