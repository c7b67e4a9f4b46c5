/*
 * Runs the roster command. It dispatches to import or export, and each first resolves the
 * installation's folders only as far as the data root. Import reads the CSV file and refuses
 * spreadsheet archives. It decodes the text and parses the rows, and collects every problem before
 * writing anything. It then keeps the old roster's teacher rows, checks the combined size and lets
 * replaceRoster write the new file with a backup. Export reads the stored rows and prints them as
 * CSV.
 */
#include <QFile>
#include <cstdio>

#include "command_line.h"
#include "commands.h"
#include "platform/system/console_text.h"
#include "roster/roster_csv.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"

namespace tsubura::data_tool {

namespace {

// Resolves only the folders, without loading the rest of the installation; a failure becomes a
// DataError, status 3.
QString dataRootOf(const QString &programDir) {
    SharedState state;
    if (auto error = resolveFolders(state, programDir)) throw DataError(error->text().toStdString());
    return state.folders.dataRoot;
}

int importRoster(const QString &programDir, const QStringList &arguments) {
    if (arguments.isEmpty() || arguments[0].startsWith(QStringLiteral("--")))
        throw UsageError(DataTool::tr("roster import needs the CSV file"));
    const QString csvPath = arguments[0];
    const Options options(arguments.mid(1), {QStringLiteral("--encoding")});
    // Import detects the encoding unless told otherwise, while export writes UTF-8 by default.
    const CsvEncoding encoding = csvEncodingOption(options, CsvEncoding::Detect);
    // The installation is located before the CSV is opened, so a missing installation fails first.
    const QString dataRoot = dataRootOf(programDir);

    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError((csvPath + QStringLiteral(": 読めません: ") + file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // A spreadsheet file is status 1 with a hint on how to save it as CSV, before any decoding is
    // tried.
    if (isSpreadsheetArchive(bytes)) {
        writeText(stderr, csvPath + QStringLiteral(": 表計算ソフトのファイル（.xlsx や .ods）で、CSV ではありません。\n") +
                              rosterCsvSavingHint() + QStringLiteral("\n名簿は変えていません。\n"));
        return 1;
    }
    const DecodedCsv decoded = decodeCsv(bytes, encoding);
    if (!decoded.problem.isEmpty()) throw DataError((csvPath + QStringLiteral(": ") + decoded.problem).toStdString());

    const QDateTime now = QDateTime::currentDateTime();
    const RosterCsv roster = readRosterCsv(decoded.text, now.date().year());
    QString problems;
    // Every problem is listed as "file:line: message", so one run shows all wrong lines.
    for (const RosterCsvProblem &problem : roster.problems)
        problems += QStringLiteral("%1:%2: %3\n").arg(csvPath, QString::number(problem.line), problem.message);
    // "No students" is reported only when the CSV had no other problem.
    if (problems.isEmpty() && roster.rows.empty()) problems = csvPath + QStringLiteral(": 生徒が一人もいません\n");
    if (roster.lostJapanese) problems += rosterCsvSavingHint() + QLatin1Char('\n');
    // Any problem gives status 1 with nothing written.
    if (!problems.isEmpty()) {
        writeText(stderr, problems + QStringLiteral("名簿は変えていません。\n"));
        return 1;
    }

    std::vector<RosterRow> rows = roster.rows;
    std::vector<RosterRow> old;
    // Without an existing roster file, old stays empty and no teacher rows are kept.
    if (QFile::exists(dataRoot + kRosterFileName))
        if (auto error = readRosterRows(dataRoot, &old)) throw DataError(error->text().toStdString());
    const std::vector<RosterRow> teachers = teachersToKeep(old, rows);
    // The size is checked with the kept teachers counted, since they are written too.
    if (const std::optional<QString> problem = rosterSizeProblem(rows.size(), teachers.size())) {
        writeText(stderr, QStringLiteral("%1%2: %3\n名簿は変えていません。\n").arg(dataRoot, kRosterFileName, *problem));
        return 1;
    }
    // The kept teacher rows go after the CSV's rows.
    rows.insert(rows.end(), teachers.begin(), teachers.end());

    QString backup;
    // An empty error text means the roster was replaced; the backup path stays empty unless
    // replaceRoster names one.
    if (const QString error = replaceRoster(dataRoot, rows, now, &backup); !error.isEmpty())
        throw DataError(error.toStdString());
    QString text = QStringLiteral("%1%2: %3人を書きました\n").arg(dataRoot, kRosterFileName, QString::number(rows.size()));
    for (const RosterRow &teacher : teachers)
        text += QStringLiteral("先生の行を残しました: %1 %2\n").arg(QString::number(teacher.number), teacher.name);
    if (!backup.isEmpty()) text += QStringLiteral("前の名簿: %1\n").arg(backup);
    print(text);
    return 0;
}

int exportRoster(const QString &programDir, const QStringList &arguments) {
    const Options options(arguments, {QStringLiteral("--encoding")});
    const CsvEncoding encoding = csvEncodingOption(options, CsvEncoding::Utf8);
    std::vector<RosterRow> rows;
    // The rows are printed as rosterCsvText makes them, in the chosen encoding.
    if (auto error = readRosterRows(dataRootOf(programDir), &rows)) throw DataError(error->text().toStdString());
    printCsv(rosterCsvText(rows), encoding);
    return 0;
}

}  // namespace

int runRoster(const QString &programDir, const QStringList &arguments) {
    if (arguments.isEmpty()) throw UsageError(DataTool::tr("roster needs import or export"));
    if (arguments[0] == QStringLiteral("import")) return importRoster(programDir, arguments.mid(1));
    if (arguments[0] == QStringLiteral("export")) return exportRoster(programDir, arguments.mid(1));
    // Any other word after roster is wrong usage, status 2.
    throw UsageError(DataTool::tr("roster needs import or export, not %1").arg(arguments[0]));
}

}  // namespace tsubura::data_tool
