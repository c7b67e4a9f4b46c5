/*
 * Tests rewriting and removing numbered records in the fixed-size results file. Each edit names a
 * 1-based record number and the packed bytes the caller last saw there, and is refused with
 * RecordChanged when they no longer match. A rewrite must change only the edited field in place. A
 * removal writes the surviving records under the temporary name and renames that over the file,
 * keeping owner, group and mode and refusing to replace a symbolic link. A removal hook called at
 * the steps of a replacement lets cases inject an error, swap in a link or kill the process there,
 * and concurrent appenders and removers run as forked processes, or as threads on Windows.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <sys/stat.h>
#include <cstdlib>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "store/results_store.h"
#include "test_support.h"

namespace tsubura {
namespace {

using test::TempDir;

// Everything but student and seconds is fixed, so two records built from the same pair pack to
// equal bytes; later checks rebuild a record from those two fields to prove the stored one is
// whole.
ResultRecord run(int student, std::int32_t seconds) {
    return makeResultRecord(QDateTime(QDate(2024, 5, 10), QTime(15, 30)), student, 3, seconds, QStringLiteral("S01"));
}

// Concatenates each record's packed bytes, kRecordSize apiece, giving the exact file contents a
// case expects; an empty vector gives an empty array.
QByteArray bytesOf(const std::vector<ResultRecord> &records) {
    QByteArray bytes;
    for (const ResultRecord &r : records) bytes.append(packRecord(r).data(), kRecordSize);
    return bytes;
}

// A new store on every call, with CreateIfMissing and real sleeping pauses; edits still fail on a
// missing file, as the last part of AnEditOfARecordThatIsNoLongerThereChangesNothing checks.
ResultsStore storeIn(const TempDir &dir) {
    return ResultsStore::atPath(dir.file(kResultsFileName), {OpenMode::CreateIfMissing, sleepingPause()});
}

#ifndef _WIN32
// Waits for a child and tells whether it ended as `signal` says (0: exited with status 0).
bool endedAs(pid_t pid, int signal) {
    // A waitpid that returns anything but pid, such as an error, counts as the wrong ending.
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // With signal 0, only a normal exit with status 0 passes; otherwise the child must have been
    // ended by exactly that signal.
    return signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0 : WIFSIGNALED(status) && WTERMSIG(status) == signal;
}
#endif

// Runs work(1) to work(count) at once and gives their results: each in a process of its own, or
// on Windows, which has no fork, in a thread of its own (the lock belongs to each open of the
// file, so threads exclude each other as processes do).
std::vector<int> runAtOnce(int count, const std::function<int(int)> &work) {
    // A slot stays -1 when its worker's end could not be collected, so the comparison with all
    // zeros fails.
    std::vector<int> results(std::size_t(count), -1);
#ifdef _WIN32
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the shared vector needs no lock.
    for (int p = 1; p <= count; ++p) threads.emplace_back([&, p] { results[std::size_t(p - 1)] = work(p); });
    for (std::thread &thread : threads) thread.join();
#else
    std::vector<pid_t> children;
    for (int p = 1; p <= count; ++p) {
        const pid_t pid = ::fork();
        // The child exits with work's result through _exit, which skips the copied process's
        // atexit handlers; only the low 8 bits of the status reach the parent, enough for the
        // small codes used here.
        if (pid == 0) ::_exit(work(p));
        // A failed fork stores -1 here, which the loop below skips, leaving -1 as that worker's
        // result.
        children.push_back(pid);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        // A child ended by a signal also leaves -1.
        if (children[i] > 0 && ::waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
            results[i] = WEXITSTATUS(status);
    }
#endif
    return results;
}

TEST(ResultsStoreEdits, RewriteChangesOnlyTheFieldOfThatRecord) {
    // Record 5 starts at byte 176 (four 44-byte records before it), so the ranges below are
    // offsets 20 to 23 (seconds) and 16 to 17 (student) within it; endByte is exclusive.
    const struct {
        const char *field;
        void (*edit)(ResultRecord &);
        int firstByte, endByte;  // of the file
    } cases[] = {
        {"seconds of record 5", [](ResultRecord &r) { r.seconds = 30; }, 196, 200},
        {"student of record 5", [](ResultRecord &r) { r.studentNo = 4321; }, 192, 194},
    };
    for (const auto &c : cases) {
        TempDir dir;
        std::vector<ResultRecord> records;
        // Students 1 to 6 with seconds 41 to 46, so every record differs from its neighbours.
        for (int k = 1; k <= 6; ++k) records.push_back(run(k, 40 + k));
        const QByteArray before = bytesOf(records);
        dir.writeBytes(kResultsFileName, before);
        ResultsSnapshot read;
        // A limit of 100 returns all six records, so records[4] is record 5 in the 1-based
        // numbering rewrite uses.
        ASSERT_FALSE(storeIn(dir).readNewest(100, &read));

        ResultRecord edited = read.records[4];
        c.edit(edited);
        // The expected bytes are the record as just read, so the store's check that record 5 is
        // unchanged passes.
        ASSERT_FALSE(storeIn(dir).rewrite(5, packRecord(read.records[4]), edited)) << c.field;

        const QByteArray after = dir.readBytes(kResultsFileName);
        ASSERT_EQ(after.size(), before.size()) << c.field;
        // Every byte outside the edited range must match, proving the rewrite is in place and
        // leaves the neighbours and the other fields of record 5 alone.
        for (int i = 0; i < after.size(); ++i) {
            if (i >= c.firstByte && i < c.endByte) continue;
            ASSERT_EQ(after[i], before[i]) << c.field << ": byte " << i;
        }
        // The range itself must differ, so the case really changed something.
        EXPECT_NE(after.mid(c.firstByte, c.endByte - c.firstByte), before.mid(c.firstByte, c.endByte - c.firstByte))
            << c.field;
        // The whole of record 5 must equal a fresh packing of the edited record.
        EXPECT_EQ(after.mid(176, kRecordSize), bytesOf({edited})) << c.field;
    }
}

TEST(ResultsStoreEdits, RemovalKeepsTheOtherRecordsInOrderInANewFile) {
    // Cases remove the middle, first and last record, then the middle one again with a 10-byte
    // torn tail after the three.
    const std::vector<ResultRecord> three = {run(1, 11), run(2, 22), run(3, 33)};
    const struct {
        int number;
        QByteArray tail;  // after the three records
        std::vector<ResultRecord> left;
    } cases[] = {
        {2, {}, {three[0], three[2]}},
        {1, {}, {three[1], three[2]}},
        {3, {}, {three[0], three[1]}},
        {2, QByteArray(10, 'z'), {three[0], three[2]}},  // a torn append's remains go too
    };
    for (const auto &c : cases) {
        TempDir dir;
        dir.writeBytes(kResultsFileName, bytesOf(three) + c.tail);
        // Stands for a temporary file left by a crash; the removal must not be blocked by it and
        // must leave none behind.
        dir.writeBytes(kResultsTempFileName, "left over from a crash");
#ifndef _WIN32  // a Windows file has no mode, and its stat() gives no file number
        const QByteArray path = QFile::encodeName(dir.file(kResultsFileName));
        // Mode and inode are taken first so the test can show afterwards that the file was
        // replaced yet kept its mode.
        ASSERT_EQ(::chmod(path.constData(), 0640), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.constData(), &before), 0);
#endif

        // The expected bytes are those of the record being removed, so the check that it is still
        // there passes.
        ASSERT_FALSE(storeIn(dir).remove(c.number, packRecord(three[std::size_t(c.number - 1)]))) << c.number;

        EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(c.left)) << c.number;
        // 88 bytes are two whole 44-byte records: the torn tail was not copied into the new file.
        EXPECT_EQ(dir.readBytes(kResultsFileName).size(), 88) << c.number;
        EXPECT_FALSE(QFile::exists(dir.file(kResultsTempFileName))) << c.number;
#ifndef _WIN32
        struct stat after {};
        ASSERT_EQ(::stat(path.constData(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "written beside and renamed over, not in place";
        EXPECT_EQ(after.st_mode & 07777, 0640u) << c.number;
#endif
    }
}

#ifndef _WIN32
// A group of this account other than the one its new files get, to give a file another group.
std::optional<gid_t> otherGroupOfMine() {
    // getgroups with 0 returns the count; the max with 0 keeps a failure (-1) from becoming a huge
    // size.
    std::vector<gid_t> groups(std::size_t(std::max(0, ::getgroups(0, nullptr))));
    // The first listed group that differs from the effective gid is returned.
    if (::getgroups(int(groups.size()), groups.data()) < 0) return std::nullopt;
    for (const gid_t g : groups)
        if (g != ::getegid()) return g;
    return std::nullopt;
}

#endif

TEST(ResultsStoreEdits, ARemovalKeepsTheOldFilesOwnerGroupAndMode) {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows file has no owner, group or mode: a new one takes the rights of its folder";
#else
    // The PCs may log in as other accounts than the teacher's: they write through the group.
    const std::vector<ResultRecord> three = {run(1, 11), run(2, 22), run(3, 33)};
    TempDir dir;
    dir.writeBytes(kResultsFileName, bytesOf(three));
    const QByteArray path = QFile::encodeName(dir.file(kResultsFileName));
    // Without root, chown keeps the owner as this account and can move the group only to another
    // group the account is in; root can set any owner and group.
    uid_t owner = ::geteuid();
    gid_t group = 0;
    if (::geteuid() == 0) {
        owner = 12345;  // the account that made the installation, not the one removing
        group = 23456;
    } else if (const std::optional<gid_t> other = otherGroupOfMine()) {
        group = *other;
    } else {
        GTEST_SKIP() << "needs root, or an account in a second group";
    }
    // Group-writable 0664 under a different group is what the new file must carry over.
    ASSERT_EQ(::chown(path.constData(), owner, group), 0);
    ASSERT_EQ(::chmod(path.constData(), 0664), 0);

    // The third to fifth checks below need the new file to get the old owner, group and mode, not
    // the remover's defaults.
    ASSERT_FALSE(storeIn(dir).remove(2, packRecord(three[1])));

    EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf({three[0], three[2]}));
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
#endif
}

TEST(ResultsStoreEdits, ARemovalThatCannotKeepTheGroupChangesNothing) {
    const std::vector<ResultRecord> three = {run(1, 11), run(2, 22), run(3, 33)};
#ifdef _WIN32
    const QString refusal = QStringLiteral("アクセス権");  // a Windows file has no group
#else
    const QString refusal = QStringLiteral("グループ");
#endif
    // Every refusal must name the group (on Windows the access rights), leave the three records
    // untouched and leave no temporary file: the folder lists only the results file.
    const auto expectNothingChanged = [&](const TempDir &dir, const QString &message) {
        EXPECT_TRUE(message.contains(refusal)) << message.toStdString();
        EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(three));
        EXPECT_EQ(test::folderEntries(dir.path()), QStringList{kResultsFileName});
    };
    {
        TempDir dir;
        dir.writeBytes(kResultsFileName, bytesOf(three));
        ResultsStore store = storeIn(dir);
        // EPERM at NewFileOwned acts as though giving the new file the old owner and group failed;
        // every other step returns 0 and goes on.
        store.setRemovalHook([](ReplacementStep step) { return step == ReplacementStep::NewFileOwned ? EPERM : 0; });
        const std::optional<EditError> error = store.remove(2, packRecord(three[1]));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->reason, EditError::Reason::FileFailed);
        expectNothingChanged(dir, error->message);
    }
#ifndef _WIN32  // the real case: a file of a group that another account is not in
    // The second part needs root to chown and to switch to another account; without root only the
    // hook case runs.
    if (::geteuid() != 0) return;

    TempDir dir;
    dir.writeBytes(kResultsFileName, bytesOf(three));
    const QByteArray path = QFile::encodeName(dir.file(kResultsFileName));
    ASSERT_EQ(::chown(path.constData(), 12345, 23456), 0);
    // 0666 lets the switched child open the file, and 0777 on the folder lets it create the
    // temporary file, yet it cannot give a new file group 23456.
    ASSERT_EQ(::chmod(path.constData(), 0666), 0);  // writable by the account below, in another group
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString messageFile = dir.file("message");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Supplementary groups and gid are dropped before uid, since after setuid the gid could no
        // longer change; exit 9 marks a failed switch, 1 an unrefused removal, 2 an unwritable
        // message file.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
        const std::optional<EditError> error = storeIn(dir).remove(2, packRecord(three[1]));
        if (!error) ::_exit(1);
        QFile out(messageFile);
        if (!out.open(QIODevice::WriteOnly)) ::_exit(2);
        out.write(error->message.toUtf8());
        out.close();
        ::_exit(0);
    }
    // Exit 0 means the removal was refused and its message saved for the parent.
    ASSERT_TRUE(endedAs(pid, 0));
    const QString message = QString::fromUtf8(dir.readBytes("message"));
    // The message file goes before the folder listing is compared with the results file alone.
    QFile::remove(messageFile);
    expectNothingChanged(dir, message);
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_gid, 23456u);
#endif
}

TEST(ResultsStoreEdits, ARemovalNeverPutsALocalFileInPlaceOfALink) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test body, so nothing below runs on Windows.
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link; a symbolic link needs a privilege there";
#endif
    // A hand-made link put in place of the file while the new one is written: the rename would
    // replace the link and part this PC from the others.
    const std::vector<ResultRecord> three = {run(1, 11), run(2, 22), run(3, 33)};
    TempDir dir;
    TempDir shared;
    dir.writeBytes(kResultsFileName, bytesOf(three));
    const QString path = dir.file(kResultsFileName);
    ResultsStore store = storeIn(dir);
    store.setRemovalHook([&](ReplacementStep step) {
        // NewFileFlushed comes after the new file is fully written and before the rename, so the
        // link is in place when the rename would happen.
        if (step == ReplacementStep::NewFileFlushed) {
            EXPECT_TRUE(QFile::rename(path, shared.file(kResultsFileName)));
            EXPECT_TRUE(QFile::link(shared.file(kResultsFileName), path));
        }
        return 0;
    });

    const std::optional<EditError> error = store.remove(2, packRecord(three[1]));

    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(QStringLiteral("シンボリックリンクです（リンク先: ") + shared.file(kResultsFileName)))
        << error->message.toStdString();
    // The link must survive, its target must still hold all three records, and the temporary file
    // must be gone.
    EXPECT_EQ(QFile::symLinkTarget(path), shared.file(kResultsFileName));
    EXPECT_EQ(shared.readBytes(kResultsFileName), bytesOf(three));
    EXPECT_EQ(test::folderEntries(dir.path()), QStringList{kResultsFileName});
}

TEST(ResultsStoreEdits, AnEditOfARecordThatIsNoLongerThereChangesNothing) {
    const std::vector<ResultRecord> three = {run(1, 11), run(2, 22), run(3, 33)};
    const PackedRecord second = packRecord(three[1]);
    // The new contents are arbitrary, since every case below must be refused before writing.
    const auto rewrite = [](const ResultsStore &s, std::int64_t n, const PackedRecord &e) {
        return s.rewrite(n, e, run(9, 99));
    };
    const auto remove = [](const ResultsStore &s, std::int64_t n, const PackedRecord &e) { return s.remove(n, e); };
    using Edit = std::optional<EditError> (*)(const ResultsStore &, std::int64_t, const PackedRecord &);
    // Record 3 holds three[2] and record 1 holds three[0]; 0 is below the 1-based numbering, 4 is
    // past three records, and the last case changes byte 43, the last of the record.
    const struct {
        const char *what;
        Edit edit;
        std::int64_t number;
        PackedRecord expected;
    } cases[] = {
        // Another PC removed an earlier record after we read: record 3 now holds our record 4.
        {"removal after an earlier record went", remove, 3, second},
        {"rewrite of another record", rewrite, 1, second},
        {"removal of record 0", remove, 0, second},
        {"rewrite past the end", rewrite, 4, second},
        {"removal of a record changed in one byte", remove, 2, [&] {
             PackedRecord p = second;
             p[43] = 'x';
             return p;
         }()},
    };
    for (const auto &c : cases) {
        TempDir dir;
        dir.writeBytes(kResultsFileName, bytesOf(three));

        const std::optional<EditError> error = c.edit(storeIn(dir), c.number, c.expected);

        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->reason, EditError::Reason::RecordChanged) << c.what;
        // The message names the number as given, including 0 and 4.
        EXPECT_TRUE(error->message.contains(QStringLiteral("レコード%1は").arg(c.number))) << c.what;
        EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(three)) << c.what;
        // Even a refused removal must leave no temporary file.
        EXPECT_FALSE(QFile::exists(dir.file(kResultsTempFileName))) << c.what;
    }

    TempDir empty;
    // CreateIfMissing does not apply to edits: the missing file gives FileFailed with ENOENT.
    const std::optional<EditError> missing = storeIn(empty).remove(1, second);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->reason, EditError::Reason::FileFailed);
    EXPECT_EQ(missing->system.number, ENOENT);
    EXPECT_FALSE(QFile::exists(empty.file(kResultsFileName)));  // an edit never creates the file
}

TEST(ResultsStoreEdits, EveryAppendSurvivesConcurrentRemovals) {
    TempDir dir;
    constexpr int kInitial = 24;
    constexpr int kAppenders = 3;
    constexpr int kAppends = 40;
    constexpr int kOldStudent = 900;
    std::vector<ResultRecord> initial;
    // Seconds 0 to 23 give each old record a unique key, so a remover can find it wherever it has
    // moved.
    for (int k = 0; k < kInitial; ++k) initial.push_back(run(kOldStudent, k));
    dir.writeBytes(kResultsFileName, bytesOf(initial));
    const QString path = dir.file(kResultsFileName);
    // 1 ms waits keep the test quick and contention high.
    const Pause shortWait = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };

    // Two removers, so one often finds its record moved by the other and must read again.
    const auto removes = [](int remover, int k) { return k % 3 == remover; };
    // Workers 1 to 3 append 40 records each; 4 and 5 are removers 1 and 2. Nonzero ends: 1 a
    // failed append, 2 a failed read or over 1000 attempts, 3 the record not found, 4 a refusal
    // other than RecordChanged.
    const std::vector<int> ends = runAtOnce(kAppenders + 2, [&](int p) {
        const ResultsStore store = ResultsStore::atPath(path, {OpenMode::CreateIfMissing, shortWait});
        if (p <= kAppenders) {
            for (int k = 0; k < kAppends; ++k)
                if (store.append(run(p, k))) return 1;
            return 0;
        }
        const int remover = p - kAppenders;
        for (int k = 0; k < kInitial; ++k) {
            if (!removes(remover, k)) continue;
            for (int attempt = 0;; ++attempt) {
                ResultsSnapshot s;
                // Each attempt reads everything afresh, since the record's number may have moved
                // since the last one.
                if (store.readNewest(1 << 20, &s) || attempt > 1000) return 2;
                std::int64_t number = 0;
                for (std::size_t i = 0; i < s.records.size() && number == 0; ++i)
                    if (s.records[i].studentNo == kOldStudent && s.records[i].seconds == k) number = std::int64_t(i) + 1;
                if (number == 0) return 3;
                // RecordChanged means the other remover shifted this record between the read and
                // the removal, so the loop reads again.
                const std::optional<EditError> error = store.remove(number, packRecord(run(kOldStudent, k)));
                if (!error) break;
                if (error->reason != EditError::Reason::RecordChanged) return 4;
            }
        }
        return 0;
    });
    EXPECT_EQ(ends, std::vector<int>(kAppenders + 2, 0));

    const QByteArray file = dir.readBytes(kResultsFileName);
    // kept = 24 - 16 = 8 (k = 0, 3, ..., 21), so the file must hold (8 + 120) * 44 bytes.
    const int kept = kInitial - 2 * kInitial / 3;
    ASSERT_EQ(file.size(), (kept + kAppenders * kAppends) * kRecordSize);
    std::map<int, std::vector<int>> seconds;  // by student, in file order
    for (int i = 0; i < file.size() / kRecordSize; ++i) {
        const ResultRecord r = unpackRecord(file.constData() + i * kRecordSize);
        // Each record must equal a fresh packing of its own fields: none torn or interleaved.
        EXPECT_EQ(file.mid(i * kRecordSize, kRecordSize), bytesOf({run(r.studentNo, r.seconds)})) << "record " << i + 1;
        seconds[r.studentNo].push_back(r.seconds);
    }
    std::vector<int> appended(kAppends);
    for (int k = 0; k < kAppends; ++k) appended[std::size_t(k)] = k;
    // Each appender's seconds must appear 0 to 39 in order: none lost, duplicated or reordered.
    for (int p = 1; p <= kAppenders; ++p) EXPECT_EQ(seconds[p], appended) << "appender " << p;
    std::vector<int> left;
    for (int k = 0; k < kInitial; ++k)
        if (!removes(1, k) && !removes(2, k)) left.push_back(k);
    // The surviving old records keep their original order.
    EXPECT_EQ(seconds[kOldStudent], left);
}

#ifdef _WIN32
// Windows has no fork: the removal to be killed runs in a second process of this test program,
// started for the test alone and told the folder and the step in its environment.
const char *const kKilledRemovalFolder = "TSUBURA_TEST_KILLED_REMOVAL_FOLDER";
// Environment variables through which the parent tells the second process the folder and the step.
const char *const kKilledRemovalStep = "TSUBURA_TEST_KILLED_REMOVAL_STEP";
// The child's exit code when terminated at the step, so the parent can tell that from a normal
// end.
constexpr UINT kKilled = 137;
#endif

// Removes `record`, record 2 of the results file in `folder`, and is killed as it reaches `step`.
[[noreturn]] void removeUntilKilled(const QString &folder, ReplacementStep step, const PackedRecord &record) {
    // The kill at the step skips all clean-up; only the system closing the file releases its lock.
    ResultsStore store = ResultsStore::atPath(folder + kResultsFileName, {OpenMode::CreateIfMissing, sleepingPause()});
    store.setRemovalHook([step](ReplacementStep reached) {
        if (reached == step) {
#ifdef _WIN32
            ::TerminateProcess(::GetCurrentProcess(), kKilled);
#else
            ::kill(::getpid(), SIGKILL);
#endif
        }
        return 0;
    });
    store.remove(2, record);
    // Reached only if the step never came; exit 0 makes removalKilledAt return false and the case
    // fail.
    std::_Exit(0);
}

// Whether a removal in a process of its own was killed at `step`.
bool removalKilledAt(const TempDir &dir, ReplacementStep step, const PackedRecord &record) {
#ifdef _WIN32
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kKilledRemovalFolder), dir.path());
    // The step travels as its integer value and is cast back where the second process starts.
    environment.insert(QString::fromLatin1(kKilledRemovalStep), QString::number(int(step)));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Runs this test program again, filtered to this test, whose start sees the folder variable
    // and goes straight to removeUntilKilled.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ResultsStoreEdits.ARemovalKilledAtAnyStepLeavesOneWholeFile")});
    Q_UNUSED(record)  // the second process packs it itself
    return child.waitForFinished(60000) && child.exitCode() == int(kKilled);
#else
    // The forked child never returns, as removeUntilKilled is noreturn.
    const pid_t pid = ::fork();
    if (pid == 0) removeUntilKilled(dir.path(), step, record);
    return pid > 0 && endedAs(pid, SIGKILL);
#endif
}

TEST(ResultsStoreEdits, ARemovalKilledAtAnyStepLeavesOneWholeFile) {
    const std::vector<ResultRecord> three = {run(1, 11), run(2, 22), run(3, 33)};
#ifdef _WIN32
    // In the second process the removal runs here and never returns to the cases below.
    if (qEnvironmentVariableIsSet(kKilledRemovalFolder))
        removeUntilKilled(qEnvironmentVariable(kKilledRemovalFolder),
                          ReplacementStep(qEnvironmentVariableIntValue(kKilledRemovalStep)), packRecord(three[1]));
#endif
    // Killed before Renamed, the old three records stay; at Renamed, the new two-record file is
    // already in place.
    const struct {
        ReplacementStep step;
        std::vector<ResultRecord> left;
    } cases[] = {
        {ReplacementStep::NewFileCreated, three},
        {ReplacementStep::NewFileHalfWritten, three},
        {ReplacementStep::NewFileFlushed, three},
        {ReplacementStep::Renamed, {three[0], three[2]}},
    };
    for (const auto &c : cases) {
        TempDir dir;
        dir.writeBytes(kResultsFileName, bytesOf(three));
        ASSERT_TRUE(removalKilledAt(dir, c.step, packRecord(three[1]))) << int(c.step);

        EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(c.left)) << int(c.step);
        // The lock died with the process, and a leftover new file is no obstacle.
        ASSERT_FALSE(storeIn(dir).append(run(4, 44))) << int(c.step);
        // The removal succeeding shows a leftover temporary file does not block a later removal.
        ASSERT_FALSE(storeIn(dir).remove(1, packRecord(three[0]))) << int(c.step);
        // The expected file is what remained, minus its record 1, plus the new append.
        std::vector<ResultRecord> expected(c.left.begin() + 1, c.left.end());
        expected.push_back(run(4, 44));
        EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(expected)) << int(c.step);
    }
}

}  // namespace
}  // namespace tsubura
