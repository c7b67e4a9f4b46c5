/*
 * Implements the ResultsStore operations that append packed records to the results file and read
 * its newest records. Each operation runs its work inside withWholeFileLock, which takes an
 * exclusive lock for writes and a shared lock for reads. A writer packs every record into one
 * buffer before locking, so a batch goes out in one write and one flush. Error numbers are turned
 * into messages. ENOENT in CreateIfMissing mode is first checked against a leftover temporary file
 * from a removal that stopped. ELOOP gets the text that symbolicLinkProblem gives for the path,
 * when it gives any.
 */
#include "store/results_store.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "store/file_links.h"
#include "store/whole_file_lock.h"

namespace tsubura {

namespace {

bool lexists(const QString &path) {
    FileStatus st;
    // Any failure of statusAt, not only a missing file, counts as not existing.
    return statusAt(path, &st) == 0;
}

// Under the lock: from record number (length / 44) + 1 on, then on disk.
int writeAtEnd(SystemFile &file, const QByteArray &bytes) {
    FileStatus st;
    if (const int e = file.status(&st)) return e;
    // Example: a size of 100 gives offset 88, so the 12 bytes of a partial record are overwritten.
    const std::int64_t offset = st.size / kRecordSize * kRecordSize;
    if (const int e = file.writeAt(bytes.constData(), std::size_t(bytes.size()), offset)) return e;
    // The flush's result becomes the callback's result, so a failed flush is reported as a failed
    // append.
    return file.flush();
}

}  // namespace

// No separator is added, so programDataDir must already end with one.
ResultsStore::ResultsStore(const AppFolders &folders, ResultsAccess access)
    : ResultsStore(folders.programDataDir + kResultsFileName, std::move(access)) {}

ResultsStore::ResultsStore(QString path, ResultsAccess access) : path_(std::move(path)), access_(std::move(access)) {}

ResultsStore ResultsStore::atPath(const QString &path, ResultsAccess access) { return ResultsStore(path, std::move(access)); }

// The temporary file sits in the same folder as the results file. A path with no '/' gives
// lastIndexOf −1, so left(0) is empty and the temporary name is used alone.
QString ResultsStore::tempPath() const { return path_.left(path_.lastIndexOf(QLatin1Char('/')) + 1) + kResultsTempFileName; }

SystemError ResultsStore::failure(int errnum, FileAccess access) const {
    if (errnum == ELOOP)
        if (const std::optional<QString> link = symbolicLinkProblem(path_)) return {errnum, path_ + QStringLiteral(": ") + *link};
    return systemError(errnum, access);
}

std::optional<SystemError> ResultsStore::leftoverRemoval() const {
    // Reports a problem only when the results file is absent and the temporary file is present.
    if (lexists(path_) || !lexists(tempPath())) return std::nullopt;
    return SystemError{ENOENT, QStringLiteral("%1 がなく、%2 が残っています。成績の消去が途中で止まったようです。"
                                              "成績はその %3 にあるかもしれないので、新しい %4 は作りません。"
                                              "中身を確かめて、%4 という名前に戻してください。")
                                   .arg(path_, tempPath(), kResultsTempFileName, kResultsFileName)};
}

std::optional<SystemError> ResultsStore::missingWithLeftover(int errnum) const {
    // In MustExist mode a missing file keeps the plain ENOENT message.
    if (errnum != ENOENT || access_.mode != OpenMode::CreateIfMissing) return std::nullopt;
    return leftoverRemoval();
}

// A span of one element, so a single append takes the same locked path as a batch.
std::optional<CoreError> ResultsStore::append(const ResultRecord &record) const { return appendAll({&record, 1}); }

std::optional<CoreError> ResultsStore::appendAll(std::span<const ResultRecord> records) const {
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * kRecordSize);
    for (const ResultRecord &record : records) bytes.append(packRecord(record).data(), kRecordSize);

    // The lock spans from before the end is measured until the records are on disk, so two
    // machines appending at once never pick the same record number.
    const QString tag = QStringLiteral("成績ランダムファイル記録");
    const LockRequest request{LockType::Exclusive, access_.mode == OpenMode::CreateIfMissing, tempPath()};
    // The callback returns 0 on success or an errno; withWholeFileLock passes on that value or its
    // own failure.
    const int e = withWholeFileLock(path_, request, access_.pause, [&](SystemFile &file) { return writeAtEnd(file, bytes); });
    if (!e) return std::nullopt;
    // The leftover check comes before the generic message, so the message explains why no new file
    // was made.
    if (const std::optional<SystemError> left = missingWithLeftover(e)) return CoreError{tag + left->description};
    return CoreError{tag + failure(e, FileAccess::Write).description};
}

std::optional<SystemError> ResultsStore::scanNewest(std::int64_t count, const RecordBlockVisitor &visit,
                                                    ResultsExtent *extent) const {
    ResultsExtent found;
    // The extent is reset first, so a failure before the size is known leaves it at its defaults.
    if (extent) *extent = found;
    // A block that stays in the cache, instead of the whole file at once.
    constexpr int kBlockRecords = 2048;
    const auto block = std::make_unique_for_overwrite<char[]>(std::size_t(kBlockRecords) * kRecordSize);

    // The shared lock keeps a half-written append out of what we read.
    const LockRequest request{LockType::Shared, access_.mode == OpenMode::CreateIfMissing, tempPath()};
    const int error = withWholeFileLock(path_, request, access_.pause, [&](SystemFile &file) {
        FileStatus st;
        if (const int e = file.status(&st)) return e;
        const std::int64_t size = st.size;
        found.totalRecords = size / kRecordSize;
        found.trailingBytes = int(size % kRecordSize);
        const std::int64_t wanted = std::clamp<std::int64_t>(count, 0, found.totalRecords);
        // Example: 10 records and a count of 3 give first number 8. A count of 50 gives first
        // number 1. A count of 0 gives first number 11 and no reads.
        found.firstRecordNumber = found.totalRecords - wanted + 1;
        if (extent) *extent = found;

        std::int64_t number = found.firstRecordNumber;
        const std::int64_t end = found.firstRecordNumber + wanted;
        while (number < end) {
            const int n = int(std::min<std::int64_t>(kBlockRecords, end - number));
            std::size_t got = 0;
            // Record `number` starts at byte (number − 1) × 44.
            if (const int e = file.readAt(block.get(), std::size_t(n) * kRecordSize, (number - 1) * kRecordSize, &got))
                return e;
            const int whole = int(got / kRecordSize);
            // A visitor that returns false ends the scan, yet the scan still counts as a success.
            if (whole > 0 && !visit(block.get(), whole, number)) break;
            if (whole < n) break;  // the file was cut short meanwhile
            number += whole;
        }
        return 0;
    });
    if (!error) return std::nullopt;
    if (std::optional<SystemError> left = missingWithLeftover(error)) return left;
    // A read failure names the file, since the reader's message has no other place for it.
    SystemError read = failure(error, FileAccess::Read);
    if (error != ELOOP) read.description += QStringLiteral("（") + path_ + QStringLiteral("）");
    return read;
}

std::optional<SystemError> ResultsStore::readNewest(std::int64_t count, ResultsSnapshot *out) const {
    // Cleared first, so a failure leaves no records; the extent fields are copied even then.
    out->records.clear();
    ResultsExtent extent;
    const std::optional<SystemError> error = scanNewest(
        count,
        [out](const char *records, int n, std::int64_t) {
            // Records are unpacked in file order, so records[0] is the oldest of those read.
            for (int i = 0; i < n; ++i) out->records.push_back(unpackRecord(records + i * kRecordSize));
            return true;
        },
        &extent);
    out->totalRecords = extent.totalRecords;
    out->firstRecordNumber = extent.firstRecordNumber;
    out->trailingBytes = extent.trailingBytes;
    return error;
}

}  // namespace tsubura
