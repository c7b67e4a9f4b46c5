// Lays out the demo installation: a new school's files (as `tsubura-data init` writes them) with
// the demo class of demo/files/roster.csv and a few weeks of results:
//   make_demo <files folder> <demo folder>
// The roster's birth years follow today's school year; wave files and results are generated
// only when they are missing.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "roster/grades.h"
#include "roster/roster.h"
#include "roster/roster_csv.h"
#include "shell/installation_folder.h"
#include "shell/new_installation.h"
#include "shell/shared_state.h"
#include "shell/text_file.h"
#include "store/results_store.h"
#include "store/standard_criteria.h"

using namespace tsubura;

namespace {

// Prints the message with a prefix and exits with status 1, so callers need no return after it.
[[noreturn]] void fail(const QString &message) {
    std::fprintf(stderr, "make_demo: %s\n", qPrintable(message));
    std::exit(1);
}

// Text mode turns CRLF into '\n' before splitting. Trailing blank lines are dropped, but blank
// lines in the middle are kept.
QStringList readUtf8Lines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) fail(QStringLiteral("cannot read ") + path);
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

// One line of roster.csv: number, grade, name and status. A status other than 0 keeps the student
// out of the results.
struct DemoStudent {
    int number = 0;
    int grade = 0;
    QString name;
    int status = 0;
};

// Lines starting with '#' and blank lines are skipped. Every other line needs exactly four
// comma-separated cells, so a name cannot contain a comma. A cell that is not a number reads as 0.
std::vector<DemoStudent> readRoster(const QString &path) {
    std::vector<DemoStudent> students;
    for (const QString &line : readUtf8Lines(path)) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() != 4) fail(path + QStringLiteral(": bad line: ") + line);
        students.push_back({cells[0].toInt(), cells[1].toInt(), cells[2], cells[3].toInt()});
    }
    return students;
}

void writeRoster(const QString &path, const std::vector<DemoStudent> &students, int schoolYear) {
    std::vector<RosterRow> rows;
    // Birth year is the school year minus grade minus 6. For example, school year 2026 and grade 1
    // give 2019. Kana is left empty.
    for (const DemoStudent &s : students) rows.push_back({s.number, schoolYear - s.grade - 6, s.name, QString(), s.status});
    FileError error;
    if (!writeTextFile(path, rosterFileLines(rows), &error)) fail(error.path + QStringLiteral(": ") + error.message);
}

int levelFor(int grade, QRandomGenerator &random) {
    // bounded(n) returns 0 to n − 1, so the ranges are: grade up to 1 gives levels 1–2, grades 2–3
    // give 1–4, grades 4–6 give 2–6, and higher grades give 3–7.
    const int lowest = grade <= 1 ? 1 : grade <= 3 ? 1 : grade <= 6 ? 2 : 3;
    const int highest = grade <= 1 ? 2 : grade <= 3 ? 4 : grade <= 6 ? 6 : 7;
    return lowest + int(random.bounded(highest - lowest + 1));
}

// Four weeks of lessons ending now: most students come on most weekdays and do a few runs,
// getting faster over the weeks; now and then a run times out.
void writeResults(const ResultsStore &store, const std::vector<DemoStudent> &students, const QString &schoolCode) {
    const CriteriaTable criteria = standardCriteria();
    const QDateTime now = QDateTime::currentDateTime();
    // A fixed seed, so the demo comes out the same on every run of the same day.
    QRandomGenerator random(20261210u);
    std::vector<ResultRecord> records;
    for (int daysAgo = 27; daysAgo >= 0; --daysAgo) {
        const QDate day = now.date().addDays(-daysAgo);
        // Walks from 27 days ago to today and skips Sundays, except today even when it is a
        // Sunday.
        if (day.dayOfWeek() == Qt::Sunday && daysAgo != 0) continue;
        // Today's lesson ends now, so every run of today lies in the past.
        const QDateTime lessonEnd = daysAgo == 0 ? now : QDateTime(day, QTime(19, 30));
        // A three-hour lesson, clipped at midnight. If now is 01:00, today's lesson starts at
        // 00:00 rather than on the previous day.
        const QDateTime lessonStart = std::max(lessonEnd.addSecs(-3 * 3600), QDateTime(day, QTime(0, 0)));
        // Runs from 0 on the first day to 1 today.
        const double progress = (27 - daysAgo) / 27.0;
        for (const DemoStudent &s : students) {
            // Skips students with a non-zero status and those above grade 12. Otherwise each
            // student is absent on about 35% of days.
            if (s.status != 0 || s.grade > 12 || random.generateDouble() < 0.35) continue;
            const int runs = 2 + int(random.bounded(4));
            for (int r = 0; r < runs; ++r) {
                const int level = levelFor(s.grade, random);
                // Pace falls from 1.6 on the first day to 0.9 today, with noise of ±0.175. For
                // example, a 40 s target on the first day gives about 64 s.
                const double pace = 1.6 - 0.7 * progress + 0.35 * (random.generateDouble() - 0.5);
                // criteria is indexed by level, and no run is shorter than 8 s.
                int seconds = std::max(8, int(std::lround(criteria[std::size_t(level)].targetTime * pace)));
                // About 3% of runs record no time.
                if (random.generateDouble() < 0.03) seconds = kNoTime;
                // span is at least 1 so that bounded gets a positive bound. Runs fall from
                // lessonStart up to just before lessonEnd.
                const qint64 span = std::max<qint64>(1, lessonStart.secsTo(lessonEnd));
                const QDateTime at = lessonStart.addSecs(qint64(random.bounded(quint32(span))));
                records.push_back(makeResultRecord(at, s.number, level, seconds, schoolCode));
            }
        }
    }
    // Runs are generated student by student, so they are ordered on recordDate + recordClock
    // before appending. The stable sort keeps generation order among equal keys.
    std::stable_sort(records.begin(), records.end(), [](const ResultRecord &a, const ResultRecord &b) {
        return a.recordDate + a.recordClock < b.recordDate + b.recordClock;
    });
    if (const std::optional<CoreError> error = store.appendAll(records)) fail(store.path() + QStringLiteral(": ") + error->message);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) fail(QStringLiteral("usage: make_demo <files folder> <demo folder>"));
    // The files folder is used as given; the demo folder is made absolute. Both end in '/' for
    // joining.
    const QString files = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString demo = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    const QString data = demo + QStringLiteral("data/");

    const InstallationPlan plan = installationPlan({QStringLiteral("12345さくら教室"), QStringLiteral("1234")});
    for (const QString &dir : plan.folders)
        if (!QDir().mkpath(demo + dir)) fail(QStringLiteral("cannot create ") + demo + dir);
    for (const PlannedFile &file : plan.files) {
        // The planned roster is skipped because roster.csv supplies it below. Files without text
        // are written only when missing; files with text are always rewritten.
        if (file.path.endsWith(kRosterFileName) || (!file.text && QFile::exists(demo + file.path))) continue;
        if (const QString error = writePlannedFile(demo, file); !error.isEmpty()) fail(error);
    }

    const std::vector<DemoStudent> students = readRoster(files + QStringLiteral("roster.csv"));
    // The school year starts in month 4, so birth years follow the school year of the day the tool
    // runs.
    writeRoster(data + kRosterFileName, students, schoolYearOf(QDate::currentDate(), Value(4)));

    AppFolders folders;
    folders.programDataDir = data + kProgramFolderName + QLatin1Char('/');
    const ResultsStore results(folders);
    // Results are generated only when the results file is missing, so a rerun keeps earlier
    // results.
    if (!QFile::exists(results.path())) writeResults(results, students, QStringLiteral("12345"));
    return 0;
}
