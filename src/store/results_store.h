#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "shell/core_error.h"
#include "shell/shared_state.h"
#include "store/file_replacement.h"
#include "store/result_record.h"
#include "store/system_error.h"

namespace tsubura {

inline const QString kResultsFileName = QStringLiteral("成績累積データ.dat");
// A removal's new file, beside the results file until it is renamed over it.
inline const QString kResultsTempFileName = QStringLiteral("成績累積データtemp.dat");

enum class OpenMode {
    CreateIfMissing,  // the program: a missing file is created empty
    MustExist,        // tools: a missing file is an error, and the store never creates it
};

// How a caller reaches the file: whether a missing one is created, and how it waits for the lock
// (`pause` lets the caller's events run a few milliseconds at a time).
struct ResultsAccess {
    OpenMode mode = OpenMode::CreateIfMissing;
    Pause pause = sleepingPause();
};

// What a read of the file found. Records are numbered from 1.
struct ResultsSnapshot {
    std::vector<ResultRecord> records;  // the newest `count` whole records, oldest first
    std::int64_t totalRecords = 0;      // whole records in the file
    std::int64_t firstRecordNumber = 1; // number of records[0]
    int trailingBytes = 0;              // bytes of a partial record after the last whole one
};

// Where a scan of the file starts and what it found at the end.
struct ResultsExtent {
    std::int64_t totalRecords = 0;       // whole records in the file
    std::int64_t firstRecordNumber = 1;  // number of the first record visited
    int trailingBytes = 0;               // bytes of a partial record after the last whole one
};

// Receives `count` packed records of 44 bytes, numbered from `firstNumber`, in file order.
// Returning false ends the scan early.
using RecordBlockVisitor = std::function<bool(const char *records, int count, std::int64_t firstNumber)>;

// Why a rewrite or a removal changed nothing.
struct EditError {
    enum class Reason {
        RecordChanged,  // the record at that number is not the one the caller read, or is gone
        FileFailed,     // the system refused a step
    };
    Reason reason = Reason::FileFailed;
    SystemError system;  // for FileFailed
    QString message;     // for the teacher, naming the file the failed step was on
};

// The results file. Every reader and writer of it goes through a store: each operation holds a
// lock over the whole file, on the file that is at the path once the lock is held, and a writer's
// bytes are on disk (fsync) before the lock is released. Records are numbered from 1.
class ResultsStore {
public:
    // The installation's results file.
    explicit ResultsStore(const AppFolders &folders, ResultsAccess access = {});
    // A results file at a path of its own, for tests and benchmarks.
    static ResultsStore atPath(const QString &path, ResultsAccess access = {});

    // For messages.
    const QString &path() const { return path_; }

    // Appends at record number (length / 44) + 1, so a partial trailing record is overwritten.
    // A failure comes back as "成績ランダムファイル記録" + the description.
    // A file that is a symbolic link is never opened. A missing file is never created while
    // "成績累積データtemp.dat" is there: it may be all the school's results, left by an older
    // program's removal that stopped half-way.
    std::optional<CoreError> append(const ResultRecord &record) const;
    // As append, for all of them in order under one lock and one flush.
    std::optional<CoreError> appendAll(std::span<const ResultRecord> records) const;

    // The newest `count` whole records, oldest first, a block at a time through a small buffer,
    // for readers that want a few fields of many records.
    std::optional<SystemError> scanNewest(std::int64_t count, const RecordBlockVisitor &visit,
                                          ResultsExtent *extent = nullptr) const;
    // As scanNewest, unpacked.
    std::optional<SystemError> readNewest(std::int64_t count, ResultsSnapshot *out) const;

    // Record `number` changes only where the caller changed it, and only when it still holds
    // `expected`, its 44 bytes as the caller read them; otherwise nothing changes.
    std::optional<EditError> rewrite(std::int64_t number, const PackedRecord &expected,
                                     const ResultRecord &replacement) const;
    // Removes record `number` when it still holds `expected`; the records after it move one
    // place down and a partial trailing record goes. The new file is written beside the old one
    // and renamed over it, so a crash leaves the whole old file or the whole new one (on Windows
    // possibly only the new one under the temporary name, which the store refuses to pass). It keeps the
    // old file's group and mode (and owner where the system allows), else nothing changes.
    std::optional<EditError> remove(std::int64_t number, const PackedRecord &expected) const;

    // Called between a removal's steps; tests stop a removal there or make a step fail.
    void setRemovalHook(ReplacementHook hook) { removalHook_ = std::move(hook); }

private:
    ResultsStore(QString path, ResultsAccess access);

    QString tempPath() const;
    // A failure of the system on the file, for the messages; a link is named with its target.
    SystemError failure(int errnum, FileAccess access) const;
    // A removal's new file without the results file: nothing may create the file or touch the
    // new one, which may hold every result.
    std::optional<SystemError> leftoverRemoval() const;
    // The program's refusal for a file it found missing (`errnum`) beside such a new file.
    std::optional<SystemError> missingWithLeftover(int errnum) const;

    QString path_;
    ResultsAccess access_;
    ReplacementHook removalHook_;
};

}  // namespace tsubura
