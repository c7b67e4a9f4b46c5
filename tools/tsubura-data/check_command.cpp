/*
 * Implements the check command. It reads an installation's settings, roster, criteria table, sound
 * list and results file the way the program does, and records every problem as a path-prefixed
 * line in Findings instead of stopping at the first. runCheck defines the program and level
 * catalogue, then checkSettings fills the folders in SharedState. Only when the installation is
 * located do the later checks run, in an order where checkCriteria's last row feeds checkResults.
 * The sound output device is checked either way, and the exit status is 0 with nothing found, 1
 * otherwise.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

#include "command_line.h"
#include "commands.h"
#include "exercise/start_refusal.h"
#include "platform/sound_output_device.h"
#include "roster/roster.h"
#include "shell/code_page_check.h"
#include "shell/program_definition.h"
#include "shell/settings_files.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "sound/sound_configuration.h"
#include "store/level_criteria.h"
#include "store/results_store.h"
#include "store/write_access.h"

namespace tsubura::data_tool {

namespace {

// Collects one line per finding: the file, where in it, and what is wrong.
class Findings {
public:
    // Each finding is one "path: message" line, so several problems in one file show as several
    // lines naming it.
    void add(const QString &path, const QString &message) { lines_ << path + QStringLiteral(": ") + message; }
    void add(const StartUpError &error) { add(error.path, error.message); }
    bool empty() const { return lines_.isEmpty(); }
    // The trailing newline closes the last line of the printed block; runCheck only calls this
    // when there is at least one finding.
    QString text() const { return lines_.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

private:
    QStringList lines_;
};

// Reports a text file that is not windows-31j, whose contents would read as garbage: false then.
// A file that cannot be read passes; its reader says why.
bool isWindows31jFile(const QString &path, Findings &findings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const std::optional<QString> reason = notWindows31jReason(file.readAll());
    if (reason) findings.add(path, *reason);
    // True only when no reason was found, so a caller can stop before parsing text that would be
    // misread.
    return !reason;
}

// Returns false when the installation cannot even be located.
bool checkSettings(SharedState &state, const QString &programDir, Findings &findings) {
    state.folders.programDir = programDir;
    // The path file lies one folder above programDir. The concatenation relies on programDir
    // ending with a separator, and cleanPath folds the ".." away, e.g. /inst/prog/ gives /inst/
    // followed by the path file's name.
    const QString pathFile = QDir::cleanPath(programDir + QStringLiteral("../") + kPathFileName);
    // A bad encoding or an unreadable path file leaves the data folders unknown, so returning
    // false stops every later check in runCheck.
    if (!isWindows31jFile(pathFile, findings)) return false;
    if (auto error = readPathFile(state)) {
        findings.add(*error);
        return false;
    }
    // Derives the remaining folders in state.folders from what readPathFile stored; the checks
    // after this one build their paths from them.
    setDataFolders(state.folders);
    // Paths below are built by plain concatenation with the data root, so a root without a
    // trailing slash would glue file names onto the folder's name.
    if (!state.folders.dataRoot.endsWith(QLatin1Char('/')))
        findings.add(pathFile, QStringLiteral("データフォルダ「%1」が / で終わっていません").arg(state.folders.dataRoot));
    if (!QDir(state.folders.dataRoot).exists())
        findings.add(pathFile, QStringLiteral("データフォルダ「%1」がありません").arg(state.folders.dataRoot));

    // From here the installation is located, so problems with the common data file return true and
    // let the other checks still run.
    if (!isWindows31jFile(state.folders.dataRoot + kCommonDataFileName, findings)) return true;
    if (auto error = readCommonDataFile(state)) {
        findings.add(*error);
        return true;
    }
    const double month = state.schoolYearStartMonth.toNumber();
    // Rejects negatives, values above 12 and fractions: 13 and 4.5 are reported, 4 is not.
    if (month < 0 || month > 12 || month != int(month))
        findings.add(state.folders.dataRoot + kCommonDataFileName,
                     QStringLiteral("項目1: 学年の始まる月「%1」が 1〜12 ではありません").arg(state.schoolYearStartMonth.toText()));
    return true;
}

void checkRoster(SharedState &state, const QDate &today, Findings &findings) {
    if (!isWindows31jFile(state.folders.dataRoot + kRosterFileName, findings)) return;
    if (auto error = loadRoster(state, today)) {
        QString where = error->path;
        if (error->line > 0) where += QStringLiteral(":%1").arg(error->line);
        findings.add(where, error->message);
    }
}

// Returns the last level row of the criteria table, or -1 when it cannot be read.
int checkCriteria(SharedState &state, Findings &findings) {
    const QString path = criteriaPath(state.folders);
    // Stays -1 unless loadCriteria fills it; -1 tells checkResults that the table could not be
    // read, so its level-range test is skipped.
    int lastRow = -1;
    if (!isWindows31jFile(path, findings)) return -1;
    if (auto error = loadCriteria(path, state.criteria, &lastRow)) {
        findings.add(error->path, error->message);
        return -1;
    }
    // Walks every level the catalogue defines, so a table shorter than state.levelCount yields one
    // finding per missing level rather than one for the whole table.
    for (int level = 1; level <= state.levelCount; ++level) {
        if (level > lastRow) {
            findings.add(path, QStringLiteral("レベル%1の行がありません（基準がすべて 0 になります）").arg(level));
            continue;
        }
        const LevelCriteria &row = state.criteriaOf(level);
        const QString line = QStringLiteral("%1行目: ").arg(level + 1);
        if (row.targetTime <= 0) findings.add(path, line + QStringLiteral("目標Time は正の秒数でなければなりません"));
        // The hub's own refusal; its first line says why, the rest names this file again.
        if (const std::optional<QString> refusal = startRefusal(state, level))
            findings.add(path, line + refusal->section(QLatin1Char('\n'), 0, 0));
        // Both day counts of the row are tested; a Text value means the cell did not read as a
        // number.
        const Value *periods[] = {&row.recentDays, &row.overuseDays};
        for (const Value *days : periods)
            if (days->kind() == Value::Kind::Text)
                findings.add(path, line + QStringLiteral("日数「%1」が数ではありません").arg(days->toText()));
    }
    return lastRow;
}

void checkSounds(SharedState &state, Findings &findings) {
    // An encoding problem stops the sound check here, since the table's file names would be parsed
    // from garbled text.
    if (!isWindows31jFile(state.folders.soundDir + kSoundConfigurationFileName, findings)) return;
    if (auto error = loadSoundConfiguration(state)) {
        findings.add(*error);
        return;
    }
    const QString path = state.folders.soundDir + kSoundConfigurationFileName;
    // Only these four events are tested. soundFileCount gives how many files each lists, and an
    // empty result means its list never reached the closing "*".
    for (int event : {int(kCorrectSound), int(kWrongSound), int(kPersonalBestSound), int(kNoRecordSound)}) {
        const std::optional<int> count = soundFileCount(state, event);
        if (!count) {
            findings.add(path, QStringLiteral("「%1」の一覧が「*」で閉じられていません（音が鳴りません）").arg(soundEventName(event)));
            continue;
        }
        // Slots run from 1 to the count; each table entry is a base name without extension, so
        // ".wav" is appended before testing for the file.
        for (int slot = 1; slot <= *count; ++slot) {
            const QString wave = state.folders.soundDir + state.soundTable[std::size_t(event)][std::size_t(slot)] +
                                 QStringLiteral(".wav");
            if (!QFile::exists(wave)) findings.add(wave, QStringLiteral("音ファイルがありません"));
        }
    }
    // These three files are looked for by fixed name, whatever the configuration just read lists.
    for (const char *fixed : {"警告1.wav", "最高1.wav", "合格.wav"}) {
        const QString wave = state.folders.soundDir + QString::fromUtf8(fixed);
        if (!QFile::exists(wave)) findings.add(wave, QStringLiteral("音ファイルがありません"));
    }
}

void checkSoundOutput(Findings &findings) {
    // Runs even when the installation was not located, since it depends only on this PC's audio
    // output.
    if (const std::optional<QString> problem = soundOutputDeviceProblem())
        findings.add(QStringLiteral("音の出力"), *problem + QStringLiteral("（答えの音が4回続けて鳴らないとプログラムが終わります）"));
}

void checkLinkedFiles(const SharedState &state, Findings &findings) {
    // Each linked data file is reported as it stands; checkResults leaves a linked results file to
    // this list.
    for (const StartUpError &linked : linkedDataFiles(state.folders)) findings.add(linked);
}

// What a removal that stopped half-way left: its new file, and perhaps no results file beside it.
void checkLeftoverRemoval(const SharedState &state, Findings &findings) {
    const QString results = state.folders.programDataDir + kResultsFileName;
    const QString temp = state.folders.programDataDir + kResultsTempFileName;
    const QFileInfo tempInfo(temp);
    // Without a temp file, or with only a link in its place, there is no interrupted removal to
    // report.
    if (!tempInfo.exists() || tempInfo.isSymLink()) return;
    // A results file that is gone, and not a link, means the results may survive only in the temp
    // file. Otherwise both exist and the temp file is merely left over.
    if (!QFileInfo(results).isSymLink() && !QFileInfo::exists(results)) {
        findings.add(results, QStringLiteral("ありません。成績の消去が途中で止まったようです。成績は %1 にあるかもしれません。"
                                             "中身を確かめて、%2 という名前に戻してください（それまで成績は記録されません）")
                                  .arg(temp, kResultsFileName));
        return;
    }
    findings.add(temp, QStringLiteral("成績の消去の途中で残ったファイルです。%1 と比べて、なくなった成績がなければ消してください")
                           .arg(kResultsFileName));
}

// A record no table has room for: passed over by the program, removable by number.
QString outOfRangeRecordText(std::int64_t number, const ResultRecord &r) {
    // The record number is the one "results remove" takes, so the message holds a command the
    // teacher can run as printed.
    return QStringLiteral("生徒番号%1・レベル%2は範囲外です（読み飛ばされます。消すには tsubura-data results remove %3 "
                          "--student %1 --level %2）")
        .arg(r.studentNo)
        .arg(r.level)
        .arg(number);
}

void checkResults(const SharedState &state, int lastCriteriaRow, const QDate &today, Findings &findings) {
    // Opened with must-exist access, so checking never creates the results file.
    const ResultsStore store(state.folders, {OpenMode::MustExist, sleepingPause()});
    const QString &path = store.path();
    // The folder is tested first, since without it the file test below would return silently.
    if (!QDir(state.folders.programDataDir).exists()) {
        findings.add(state.folders.programDataDir, QStringLiteral("プログラムのデータフォルダがありません"));
        return;
    }
    if (!QFile::exists(path)) return;  // the program creates it with the first result
    if (QFileInfo(path).isSymLink()) return;  // named with the other links
    ResultsSnapshot snapshot;
    // The largest int64 as the limit leaves no record out.
    if (auto error = store.readNewest(std::numeric_limits<std::int64_t>::max(), &snapshot)) {
        findings.add(path, error->description);
        return;
    }
    const double todaySerial = serialDayNumber(today);
    // Records are numbered from firstRecordNumber upward in file order, the same numbers export
    // prints and the removal command accepts.
    std::int64_t number = snapshot.firstRecordNumber;
    for (const ResultRecord &r : snapshot.records) {
        const std::int64_t current = number++;
        const QString where = QStringLiteral("レコード%1: ").arg(current);
        // The tests are ordered. A student outside 0..5000 or a level outside 0..35 gets only the
        // out-of-range message, and the invalid-field test applies only within range. For example,
        // student 6000 with level 0 is reported once, as out of range.
        if (r.studentNo < 0 || r.studentNo > 5000 || r.level < 0 || r.level > 35)
            findings.add(path, where + outOfRangeRecordText(current, r));
        else if (r.recordDate < 0 || r.studentNo == 0 || r.level < 1)
            findings.add(path, where + QStringLiteral("日付・生徒番号・レベルが無効なため読み飛ばされます"));
        else if (r.level > lastCriteriaRow && lastCriteriaRow >= 0)
            findings.add(path, where + QStringLiteral("レベル%1は基準表にありません").arg(r.level));
        // The date and time tests stand apart from the chain above, so one record can yield up to
        // three findings.
        if (r.recordDate > todaySerial)
            findings.add(path, where + QStringLiteral("日付 %1 が未来です").arg(dateFromSerialDay(r.recordDate).toString(Qt::ISODate)));
        if (r.seconds < 0) findings.add(path, where + QStringLiteral("タイム %1 秒が負です").arg(r.seconds));
    }
    // Bytes after the last whole record are reported with their count and are not treated as a
    // record.
    if (snapshot.trailingBytes > 0)
        findings.add(path, QStringLiteral("末尾に不完全なレコードがあります（%1バイト、次の記録で上書きされます）").arg(snapshot.trailingBytes));
}

// As the account running the check, so a PC that logs in as another user sees its own rights.
void checkWriteAccess(const SharedState &state, Findings &findings) {
    for (const WriteProblem &problem : dataWriteProblems(state.folders)) findings.add(problem.path, problem.message);
}

}  // namespace

int runCheck(const QString &programDir, const QStringList &arguments) {
    // --now lets the check judge future dates and the roster against a given moment instead of the
    // clock.
    const Options options(arguments, {QStringLiteral("--now")});
    const QDateTime now = options.now();
    SharedState state;
    defineProgram(state);
    defineLevelCatalogue(state);
    Findings findings;
    // checkSettings fills state.folders, which every check in the block below builds its paths
    // from.
    const bool located = checkSettings(state, programDir, findings);
    if (located) {
        checkLinkedFiles(state, findings);
        checkLeftoverRemoval(state, findings);
        checkRoster(state, now.date(), findings);
        // Must run before checkResults, which uses the last row to judge record levels.
        const int lastRow = checkCriteria(state, findings);
        checkSounds(state, findings);
        checkResults(state, lastRow, now.date(), findings);
        checkWriteAccess(state, findings);
    }
    checkSoundOutput(findings);

    // The data folder line is printed in both cases; when the installation was not located it
    // names the unreadable path file instead.
    print(QStringLiteral("データフォルダ: %1\n")
              .arg(located ? state.folders.dataRoot : QStringLiteral("不明（%1 から読めません）").arg(kPathFileName)));
    if (findings.empty()) {
        print(QStringLiteral("問題は見つかりませんでした。\n"));
        // Exit status 0 only with no findings; any finding, even about a leftover file, gives 1.
        return 0;
    }
    print(findings.text());
    return 1;
}

}  // namespace tsubura::data_tool
