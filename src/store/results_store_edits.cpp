// Changing stored records: the data manager's rewrite and removal.
#include <array>
#include <cerrno>
#include <memory>

#include "store/results_store.h"
#include "store/whole_file_lock.h"

namespace tsubura {

namespace {

// An edit never creates the file.
LockRequest editLock(const QString &pendingNewFile) { return {LockType::Exclusive, false, pendingNewFile}; }

// The records of the file under the lock, and whether `number` still holds `expected`.
struct Located {
    std::int64_t records = 0;
    bool found = false;
};

int locate(const SystemFile &file, std::int64_t number, const PackedRecord &expected, Located *out) {
    FileStatus st;
    if (const int e = file.status(&st)) return e;
    out->records = st.size / kRecordSize;
    if (number < 1 || number > out->records) return 0;
    PackedRecord held{};
    std::size_t got = 0;
    if (const int e = file.readAt(held.data(), held.size(), (number - 1) * kRecordSize, &got)) return e;
    out->found = got == held.size() && held == expected;
    return 0;
}

// `failedPath` is the file the failed step was on: the results file, or the new file a removal
// writes beside it (where a leftover folder or someone else's file may be in the way).
std::optional<EditError> editOutcome(const std::optional<SystemError> &failure, bool found, std::int64_t number,
                                     const QString &failedPath) {
    if (failure) {
        return EditError{EditError::Reason::FileFailed, *failure,
                         QStringLiteral("成績累積データを変更できません。\n%1\n%2").arg(failedPath, failure->description)};
    }
    if (!found) {
        return EditError{EditError::Reason::RecordChanged, {},
                         QStringLiteral("レコード%1は読み込んだ後に変更または消去されています。何も変更していません。")
                             .arg(number)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<EditError> ResultsStore::rewrite(std::int64_t number, const PackedRecord &expected,
                                               const ResultRecord &replacement) const {
    const PackedRecord bytes = packRecord(replacement);
    Located located;
    const int error = withWholeFileLock(path_, editLock(tempPath()), access_.pause, [&](SystemFile &file) {
        if (const int e = locate(file, number, expected, &located); e || !located.found) return e;
        if (const int e = file.writeAt(bytes.data(), bytes.size(), (number - 1) * kRecordSize)) return e;
        return file.flush();
    });
    std::optional<SystemError> failed;
    if (error) failed = failure(error, FileAccess::Write);
    return editOutcome(failed, located.found, number, path_);
}

std::optional<EditError> ResultsStore::remove(std::int64_t number, const PackedRecord &expected) const {
    Located located;
    std::optional<SystemError> replacement;
    const int error = withWholeFileLock(path_, editLock(tempPath()), access_.pause, [&](SystemFile &file) {
        if (const int e = locate(file, number, expected, &located); e || !located.found) return e;
        FileStatus st;
        if (const int e = file.status(&st)) return e;
        const std::size_t size = std::size_t(located.records) * kRecordSize;
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        std::size_t got = 0;
        if (const int e = file.readAt(bytes.get(), size, 0, &got)) return e;
        if (got != size) return EIO;
        // Whole records only: a partial trailing one is the remains of a torn append.
        const std::size_t cut = std::size_t(number - 1) * kRecordSize;
        const std::array<std::span<const char>, 2> parts{
            std::span<const char>(bytes.get(), cut),
            std::span<const char>(bytes.get() + cut + kRecordSize, size - cut - kRecordSize)};
        replacement = replaceFile(path_, tempPath(), parts, &st, removalHook_);
        return replacement ? replacement->number : 0;
    });
    const QString failedPath = replacement ? tempPath() : path_;
    if (error && !replacement) replacement = error == ENOENT ? leftoverRemoval() : std::nullopt;
    if (error && !replacement) replacement = failure(error, FileAccess::Write);
    return editOutcome(replacement, located.found, number, failedPath);
}

}  // namespace tsubura
