// tsubura-data: the results, rankings and files of a ツブラ installation on the command line.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <map>
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "platform/fonts.h"
#include "platform/system/console_text.h"
#include "platform/system/process_end.h"
#include "report_pdf.h"
#include "shell/installation_folder.h"
#include "shell/program_options.h"
#include "shell/program_translation.h"
#include "shell/start_up.h"

using namespace tsubura;
using namespace tsubura::data_tool;

namespace {

// Builds the whole help text through DataTool::tr, so it follows the translation that runTool
// installs; %1 and %2 are filled with the user and system configuration files that
// configurationFilesForHelp names.
QString usageText() {
    return DataTool::tr(
        "usage: tsubura-data [--installation DIR | --program-dir DIR] COMMAND [OPTIONS]\n"
        "       tsubura-data --help | --version\n"
        "\n"
        "The installation is the folder DIR that holds パスデータ.txt (--installation), the one whose\n"
        "program folder is DIR (--program-dir), the one whose program folder holds this executable, or\n"
        "the one named in %1 or %2.\n"
        "\n"
        "commands:\n"
        "  init DIR [--school TEXT] [--password TEXT] [--group NAME]\n"
        "      makes a new installation in DIR: settings, a roster with the teacher, the criteria of\n"
        "      the seven levels and the sounds; TEXT of --school is the classroom's name, optionally\n"
        "      after a five-character code (12345さくら教室); without --password one is made up;\n"
        "      with --group every account of group NAME may write it (folders 2775, files 0664)\n"
        "  use DIR [--system]\n"
        "      makes DIR the installation that tsubura and tsubura-data start on, for this user or,\n"
        "      with --system, for every user of this PC\n"
        "  roster import FILE [--encoding utf-8|cp932]\n"
        "      replaces the roster with a spreadsheet's CSV (number, birth year, name[, kana, status]);\n"
        "      writes nothing when any line is wrong, keeps the old roster as 新名簿.txt.DATE-TIME.bak\n"
        "  roster export [--encoding utf-8|cp932]\n"
        "      the roster as CSV, as roster import reads it\n"
        "  summary [--now YYYY-MM-DDTHH:MM:SS] [--headings ja|en]\n"
        "      counts, points and best times of every level and student, tab-separated\n"
        "  ranking --level L --view time|total|today --student S [--grade-filter TEXT] [--now ...]\n"
        "      the hub's ranking list of level L, as student S sees it\n"
        "  report --student S --levels L1,L2,... [--grade-filter TEXT] [--points-order total|today] [--now ...]\n"
        "         [--pdf FILE]\n"
        "      the figures block of each level's band of student S's progress report; with --pdf also\n"
        "      the report's pages, as the printer gets them, in FILE\n"
        "  export [--encoding utf-8|cp932] [--headings ja|en]\n"
        "      every stored run as CSV\n"
        "  check [--now ...]\n"
        "      checks the installation's files; exit status 1 when anything is wrong\n"
        "  results remove N --student S --level L\n"
        "      removes record N of the results file when it holds student S and level L (as check names\n"
        "      it), after a copy of the file beside it (成績累積データ.dat.DATE-TIME.bak); status 1 when the\n"
        "      record is another\n"
        "\n"
        "The headings of summary and export are Japanese; --headings en gives the English ones of\n"
        "earlier versions (record,date,time,...). This help and the messages about the command line\n"
        "are in Japanese under a Japanese locale (LANG=ja_JP.UTF-8) and in English otherwise.\n"
        "\n"
        "exit status: 0 done, 1 check found problems or init, roster import or results remove wrote\n"
        "nothing, 2 wrong usage, 3 a file could not be read or written\n")
        .arg(configurationFilesForHelp().user, configurationFilesForHelp().system);
}

// With no problem, the help goes to stdout with status 0, as for --help or the help command. With
// a problem, "tsubura-data: problem", a blank line and the help go to stderr, and the status is 2,
// the help text's "wrong usage".
int usage(const QString &problem = QString()) {
    if (!problem.isEmpty()) writeText(stderr, QStringLiteral("tsubura-data: ") + problem + QStringLiteral("\n\n"));
    writeText(problem.isEmpty() ? stdout : stderr, usageText());
    return problem.isEmpty() ? 0 : 2;
}

// Makes the application object, installs the translation, parses only the options before the
// command word, then hands the rest to the command. Status 0 or 1 comes from the command; a thrown
// UsageError becomes 2 and a DataError becomes 3.
int runTool(int argc, char **argv) {
    // Drawing the report's pages needs fonts, so a GUI application, though never a screen.
    std::unique_ptr<QCoreApplication> app;
    // The raw argv is scanned because the kind of application must be chosen before one exists,
    // and QCoreApplication::arguments() (read below) needs that object.
    if (wantsReportPdf(argc, argv)) {
        // Set only when the variable is empty, so a platform the user chose still wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes on the way (no runtime folder, font fallbacks) are no part of the tool's output.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            // Every message except a fatal one is dropped; a fatal one still reaches stderr with
            // the tool's prefix.
            if (type == QtFatalMsg) writeText(stderr, QStringLiteral("tsubura-data: ") + message + QLatin1Char('\n'));
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
        installFontSubstitutions();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Installed before any tr() call, including the help text, so help and command-line messages
    // follow the locale.
    installProgramTranslation(QStringLiteral("tsubura-data"));

    QCommandLineParser parser;
    // The command's own options follow its word; the command reads them.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // The parser takes option names without their leading dashes, so mid(2) drops the shared
    // constant's first two characters.
    const QCommandLineOption installationOption(kInstallationOption.mid(2), QString(), QStringLiteral("DIR"));
    const QCommandLineOption programDirOption(QStringLiteral("program-dir"), QString(), QStringLiteral("DIR"));
    parser.addOptions({help, version, installationOption, programDirOption});
    try {
        // mid(1) leaves out the program's own name.
        parseCommandLine(parser, QCoreApplication::arguments().mid(1));
        // Help is checked first, so it wins over --version and over any command given with it.
        if (parser.isSet(help)) return usage();
        if (parser.isSet(version)) {
            print(QStringLiteral("tsubura-data %1\n").arg(programVersion()));
            return 0;
        }
        QString programDir;
        // The folder is made absolute against the current folder. When --program-dir is set, the
        // search below is skipped, so --installation then has no effect.
        if (parser.isSet(programDirOption)) programDir = programDirOf(QDir(parser.value(programDirOption)).absolutePath());
        std::optional<QString> installation;
        if (parser.isSet(installationOption)) installation = parser.value(installationOption);
        QStringList arguments = parser.positionalArguments();
        // A bare "tsubura-data" or one with only options is wrong usage: status 2.
        if (arguments.isEmpty()) return usage(DataTool::tr("no command given"));
        const QString command = arguments.takeFirst();
        if (command == QStringLiteral("help")) return usage();

        // init and use run before any installation is located, because init makes one and use
        // names one; they get only the words after the command.
        if (command == QStringLiteral("init")) return runInit(arguments);
        if (command == QStringLiteral("use")) return runUse(arguments);
        using OnInstallation = int (*)(const QString &programDir, const QStringList &options);
        // Commands that work on an existing installation; each gets the program folder and the
        // words after its command word.
        const std::map<QString, OnInstallation> commands{
            {QStringLiteral("roster"), runRoster}, {QStringLiteral("summary"), runSummary},
            {QStringLiteral("ranking"), runRanking}, {QStringLiteral("report"), runReport},
            {QStringLiteral("export"), runExport}, {QStringLiteral("check"), runCheck},
            {QStringLiteral("results"), runResults}};
        const auto run = commands.find(command);
        // A mistyped command is wrong usage wherever the installation is, or when there is none.
        if (run == commands.end()) return usage(DataTool::tr("unknown command: %1").arg(command));
        // findProgramFolder gets the executable's folder, the --installation value (if any) and
        // the configuration files. When it finds nothing, its problem text becomes a DataError,
        // status 3.
        if (programDir.isEmpty()) {
            const ProgramFolder found =
                findProgramFolder({QCoreApplication::applicationDirPath(), installation, installationConfigurationFiles()});
            if (found.programDir.isEmpty()) throw DataError(found.problem.toStdString());
            programDir = found.programDir;
        }
        // The command's return value becomes the process's exit status.
        return run->second(programDir, arguments);
    } catch (const UsageError &error) {
        // The message is followed by the help on stderr.
        return usage(QString::fromStdString(error.what()));
    } catch (const DataError &error) {
        // One line on stderr without the help, since the command line itself was fine.
        writeText(stderr, QStringLiteral("tsubura-data: ") + QString::fromStdString(error.what()) + QLatin1Char('\n'));
        return 3;
    }
}

}  // namespace

int main(int argc, char **argv) { return endOfMain(runTool(argc, argv)); }
