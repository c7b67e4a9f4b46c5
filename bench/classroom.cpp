/*
 * Builds the benchmarks' school: criteria for seven levels, a roster of 2000 students, 20000
 * seeded runs, a roster file in windows-31j, and the floor of reading the results file's raw
 * bytes. storeClassroom sets the folder, program, catalogue, criteria and roster in a SharedState,
 * then appends the runs to a results file in the temporary folder. Both fixture constructors start
 * from it: one then picks student 17, the other aggregates the stored runs. Fixed seeds make the
 * runs and the roster file the same on every call.
 */
#include "classroom.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "evaluation/aggregation.h"
#include "shell/program_definition.h"
#include "shell/text_file.h"
#include "store/results_store.h"

namespace tsubura::bench {

namespace {

// The school's settings and runs in `dir`; the results file's path.
QString storeClassroom(const QTemporaryDir &dir, SharedState &s, const QDateTime &now) {
    // Set before the ResultsStore is built from these folders, so the results file lands in the
    // temporary folder.
    s.folders.programDataDir = dir.path() + QLatin1Char('/');
    s.schoolYear = now.date().year();
    defineProgram(s);
    defineLevelCatalogue(s);
    setClassroomCriteria(s);
    setClassroomRoster(s);
    const ResultsStore store(s.folders);
    // A true result from appendAll is treated as failure; aborting keeps a benchmark from timing a
    // partly written file.
    if (store.appendAll(classroomRuns(now))) std::abort();
    return store.path();
}

}  // namespace

ClassroomAtTheHub::ClassroomAtTheHub(const QDateTime &now) {
    SharedState &s = *state;
    storeClassroom(dir, s, now);
    s.gradeFilterText = QStringLiteral("全学年");
    s.currentStudentNo = 17;
    // Student 17 lies within the 2000 names setClassroomRoster filled through storeClassroom.
    s.currentStudentName = s.rosterNames[17];
}

AggregatedClassroom::AggregatedClassroom(const QDateTime &now) {
    resultsPath = storeClassroom(dir, *state, now);
    // MustExist holds because storeClassroom has just written the file.
    if (aggregateResults(*state, now, {OpenMode::MustExist, sleepingPause()})) std::abort();
}

void setClassroomCriteria(SharedState &state) {
    for (int level = 1; level <= kClassroomLevels; ++level) {
        LevelCriteria &c = state.criteria[std::size_t(level)];
        // Level 1 gets target 15 and minTime 30, level 7 target 45 and minTime 90; the multiplier
        // follows level % 3, so levels 1, 2 and 3 get 1.25, 1.5 and 1.0.
        c.targetTime = 10 + 5 * level;
        c.minTime = 2 * c.targetTime;
        c.clearPoints = 100;
        c.clearCount = 10;
        c.pointMultiplier = 1.0f + 0.25f * float(level % 3);
        c.recentDays = Value(7.0);
        c.overuseDays = Value(2.0);
        c.overuseCount = Value(50.0);
    }
}

void setClassroomRoster(SharedState &state) {
    state.rosterCount = kClassroomStudents;
    for (int i = 1; i <= kClassroomStudents; ++i) {
        state.rosterNumbers[std::size_t(i)] = i;
        state.rosterNames[std::size_t(i)] = QStringLiteral("生徒%1").arg(i);
        state.rosterBirthYears[std::size_t(i)] = std::int16_t(2009 + i % 10);
    }
}

std::vector<ResultRecord> classroomRuns(const QDateTime &now) {
    // The records depend on the order of draws: level, student, the timeout test, the seconds only
    // when not timed out, then the day offset. Reordering them changes every later record.
    std::mt19937 generator(20240610);
    const double today = serialDayNumber(now.date());
    std::vector<ResultRecord> records;
    records.reserve(kResultCapacity);
    for (int k = 0; k < kResultCapacity; ++k) {
        const int level = 1 + int(generator() % kClassroomLevels);
        const int student = 1 + int(generator() % kClassroomStudents);
        // About one draw in fifty gives kNoTime; the others give 5 to 204 seconds.
        const std::int32_t seconds = generator() % 50 == 0 ? kNoTime : std::int32_t(5 + generator() % 200);
        ResultRecord r = makeResultRecord(now, student, level, seconds, QStringLiteral("B0001"));
        // Offsets of 0 to 89 days back from today's serial day number.
        r.recordDate = today - double(generator() % 90);
        records.push_back(r);
    }
    return records;
}

void writeRosterFile(const QString &path) {
    const char *family[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
                            "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "斎藤", "清水",
                            "山崎", "森", "池田", "橋本", "阿部", "石川", "長谷川", "小野寺", "髙橋", "五十嵐"};
    const char *given[] = {"太郎", "花子", "翔太", "陽菜", "蓮", "結衣", "大翔", "さくら", "悠真", "美咲",
                           "湊", "葵", "陽向", "凛", "樹", "芽依", "颯太", "ひなた", "悠人", "莉子",
                           "大和", "心春", "朝陽", "結菜", "蒼", "杏", "健太郎", "ゆい", "隼", "楓"};
    std::mt19937 random(2005);
    QString text;
    for (int i = 1; i <= kRosterFileStudents; ++i) {
        const QString name = QString::fromUtf8(family[random() % std::size(family)]) + QStringLiteral("　") +
                             QString::fromUtf8(given[random() % std::size(given)]);
        const int birthYear = 1992 + int(random() % 18);
        const int status = random() % 20 == 0 ? 2 : 0;
        // Student 3, for one, gives 3,year,0,0,"name",status,"駅前校","" ending in CR LF; only every
        // third student carries that label.
        text += QStringLiteral("%1,%2,0,0,\"%3\",%4,\"%5\",\"\"\r\n")
                    .arg(i)
                    .arg(birthYear)
                    .arg(name)
                    .arg(status)
                    .arg(i % 3 == 0 ? QStringLiteral("駅前校") : QString());
    }
    const std::optional<QByteArray> bytes = encodeWindows31j(text);
    QFile file(path);
    // An empty optional from the encoder aborts, as does a short write.
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) std::abort();
}

bool readRecordBytes(const QString &path, std::vector<char> &buffer) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    // Sized for a full file, so a file with fewer records reads short and returns false.
    buffer.resize(std::size_t(kResultCapacity) * kRecordSize);
    const bool whole = ::pread(fd, buffer.data(), buffer.size(), 0) == ssize_t(buffer.size());
    ::close(fd);
    return whole;
}

}  // namespace tsubura::bench

namespace tsubura::bench {

void measureRecordBytesRead(benchmark::State &bench, const QString &path) {
    std::vector<char> buffer;
    for (auto _ : bench) {
        if (!readRecordBytes(path, buffer)) bench.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace tsubura::bench
