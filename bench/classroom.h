#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "shell/shared_state.h"
#include "store/result_record.h"

namespace benchmark {
class State;
}

namespace tsubura::bench {

// The benchmarks' school: 2000 roster students on 7 levels.
constexpr int kClassroomStudents = 2000;
constexpr int kClassroomLevels = 7;

// Levels 1 to 7 with target times of 15 to 45 seconds and multipliers of 1 to 1.5.
void setClassroomCriteria(SharedState &state);

// Students 1 to 2000 in roster order, "生徒N", born in the ten years from 2009.
void setClassroomRoster(SharedState &state);

// A roster file of 5000 students as a school keeps it (windows-31j, CR LF, quoted names, one in
// twenty with status 2), written to `path`: the same file every time.
constexpr int kRosterFileStudents = 5000;
void writeRosterFile(const QString &path);

// 20000 runs of the 2000 students on the 7 levels in no order over the 90 days up to `now`, one
// in fifty timed out: the same runs every time.
std::vector<ResultRecord> classroomRuns(const QDateTime &now);

// The physical floor of reading a results file of 20000 records: its bytes into `buffer`, with
// no lock and nothing unpacked. False when the file cannot be read whole.
bool readRecordBytes(const QString &path, std::vector<char> &buffer);
// That floor as a benchmark's loop.
void measureRecordBytesRead(benchmark::State &bench, const QString &path);

// The school in a temporary folder with its runs stored at `now` and student 17 chosen, as a new
// hub finds it.
struct ClassroomAtTheHub {
    explicit ClassroomAtTheHub(const QDateTime &now);
    QTemporaryDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
};

// The school in a temporary folder with its runs stored and aggregated at `now`, as the hub
// leaves it before a report is drawn.
struct AggregatedClassroom {
    explicit AggregatedClassroom(const QDateTime &now);
    QTemporaryDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    QString resultsPath;
};

}  // namespace tsubura::bench
