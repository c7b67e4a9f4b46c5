#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <numeric>
#include <set>
#include <span>
#include <thread>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "store/results_store.h"
#include "test_support.h"

namespace tsubura {
namespace {

using test::TempDir;

ResultRecord run(int student, std::int32_t seconds) {
    return makeResultRecord(QDateTime(QDate(2024, 5, 10), QTime(15, 30)), student, 3, seconds, QStringLiteral("S01"));
}

ResultsStore creatingStore(const QString &path, Pause pause = sleepingPause()) {
    return ResultsStore::atPath(path, {OpenMode::CreateIfMissing, std::move(pause)});
}
ResultsStore existingStore(const QString &path, Pause pause = sleepingPause()) {
    return ResultsStore::atPath(path, {OpenMode::MustExist, std::move(pause)});
}

QByteArray bytesOf(const ResultRecord &r) {
    const PackedRecord p = packRecord(r);
    return QByteArray(p.data(), kRecordSize);
}

// Counts the waits and fails the test if anything waits that should not.
struct CountingPause {
    std::vector<int> waits;
    Pause pause() {
        return [this](int ms) { waits.push_back(ms); };
    }
};

void pauseBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// A lock held by someone else: its own open file, as another machine's would be.
class ForeignLock {
public:
    ForeignLock(const QString &path, bool exclusive) {
        int error = 0;
        file_ = SystemFile::open(path, FileOpen::ReadWriteCreate, &error);
        if (!file_.valid() || file_.lockWhole(exclusive, false) != 0) ADD_FAILURE() << "cannot take the lock";
    }
    void release() { file_ = SystemFile(); }

private:
    SystemFile file_;
};

// An append (or a read) that went on in the file holding only record 2, as the test put it in place.
void appendOrReadInTheFileOfRecordTwo(const ResultsStore &store, const TempDir &dir, bool append) {
    if (append) {
        ASSERT_FALSE(store.append(run(3, 30)));
        EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(run(2, 20)) + bytesOf(run(3, 30)));
    } else {
        ResultsSnapshot snapshot;
        ASSERT_FALSE(store.readNewest(100, &snapshot));
        ASSERT_EQ(snapshot.records.size(), 1u);
        EXPECT_EQ(snapshot.records[0].studentNo, 2);
    }
}

TEST(ResultsStore, FirstAppendCreatesTheFileWithRecordOneAtOffsetZero) {
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    const ResultRecord r = makeResultRecord(QDateTime(QDate(2024, 5, 10), QTime(15, 30)), 12, 3, 41, QString());
    CountingPause pause;

    ASSERT_FALSE(creatingStore(path, pause.pause()).append(r));

    const QByteArray file = dir.readBytes(kResultsFileName);
    ASSERT_EQ(file.size(), kRecordSize);
    EXPECT_EQ(file, bytesOf(r));
    EXPECT_EQ(file.mid(24, 5), QByteArray("     "));  // empty school code
    EXPECT_TRUE(pause.waits.empty());
}

TEST(ResultsStore, AppendWritesAfterTheLastWholeRecord) {
    const struct {
        int existingBytes;
        int expectedOffset;
    } cases[] = {
        {88, 88},  // record 3
        {50, 44},  // the partial second record is overwritten from its start
        {43, 0},
    };
    for (const auto &c : cases) {
        TempDir dir;
        QByteArray existing(c.existingBytes, 'x');
        dir.writeBytes(kResultsFileName, existing);
        CountingPause pause;

        ASSERT_FALSE(creatingStore(dir.file(kResultsFileName), pause.pause()).append(run(7, 30)));

        const QByteArray file = dir.readBytes(kResultsFileName);
        EXPECT_EQ(file.size(), std::max(c.existingBytes, c.expectedOffset + kRecordSize)) << c.existingBytes;
        EXPECT_EQ(file.left(c.expectedOffset), existing.left(c.expectedOffset)) << c.existingBytes;
        EXPECT_EQ(file.mid(c.expectedOffset, kRecordSize), bytesOf(run(7, 30))) << c.existingBytes;
    }
}

// Every append of `writers` writers, `appends` each (student = writer, seconds = k), is in the
// file exactly once, whole.
void expectEveryAppendOnce(const QByteArray &file, int writers, int appends) {
    ASSERT_EQ(file.size(), writers * appends * kRecordSize);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < writers * appends; ++i) {
        const ResultRecord r = unpackRecord(file.constData() + i * kRecordSize);
        EXPECT_EQ(file.mid(i * kRecordSize, kRecordSize), bytesOf(run(r.studentNo, r.seconds))) << "record " << i + 1;
        seen.insert({r.studentNo, r.seconds});
    }
    EXPECT_EQ(seen.size(), std::size_t(writers * appends));
}

#ifndef _WIN32  // fork: the threads below stand for the PCs on Windows
TEST(ResultsStore, ConcurrentAppendsFromSeveralProcessesNeverShareARecord) {
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    constexpr int kProcesses = 4;
    constexpr int kAppends = 50;

    std::vector<pid_t> children;
    for (int p = 1; p <= kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const Pause shortWait = [](int) { ::usleep(1000); };  // keeps the test quick and the contention high
            for (int k = 0; k < kAppends; ++k)
                if (creatingStore(path, shortWait).append(run(p, k))) ::_exit(1);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    expectEveryAppendOnce(dir.readBytes(kResultsFileName), kProcesses, kAppends);
}
#endif

TEST(ResultsStore, ConcurrentAppendsFromSeveralThreadsNeverShareARecord) {
    // The lock belongs to each open of the file, not to the process, so threads exclude each
    // other as PCs do.
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    constexpr int kThreads = 4;
    constexpr int kAppends = 50;
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int t = 1; t <= kThreads; ++t) {
        threads.emplace_back([&, t] {
            const Pause shortWait = [](int) { pauseBriefly(); };
            for (int k = 0; k < kAppends; ++k)
                if (creatingStore(path, shortWait).append(run(t, k))) ++failures;
        });
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    expectEveryAppendOnce(dir.readBytes(kResultsFileName), kThreads, kAppends);
}

TEST(ResultsStore, AppendWaitsInShortStepsWhileAnotherHolderHasTheLock) {
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    ForeignLock other(path, false);  // even a reader's lock keeps the writer out
    std::vector<int> waits;
    const Pause pause = [&](int ms) {
        waits.push_back(ms);
        if (waits.size() == 3) other.release();
        pauseBriefly();
    };

    ASSERT_FALSE(creatingStore(path, pause).append(run(5, 25)));

    // Events ran in short steps all along. How many steps the write after the release takes
    // depends on the disk and the machine's load, so only their length is asserted.
    ASSERT_GE(waits.size(), 3u);
    for (int ms : waits) EXPECT_LE(ms, 20);
    EXPECT_EQ(dir.readBytes(kResultsFileName), bytesOf(run(5, 25)));
}

TEST(ResultsStore, ReadWaitsForAnAppendInProgress) {
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    dir.writeBytes(kResultsFileName, bytesOf(run(1, 10)));
    ForeignLock writer(path, true);
    int waits = 0;
    const Pause pause = [&](int) {
        if (++waits == 2) writer.release();
        pauseBriefly();
    };

    ResultsSnapshot snapshot;
    ASSERT_FALSE(existingStore(path, pause).readNewest(100, &snapshot));
    EXPECT_GE(waits, 2);
    EXPECT_EQ(snapshot.records.size(), 1u);
}

TEST(ResultsStore, WhatWaitedWhileTheFileWasReplacedGoesToTheNewFile) {
    // A removal elsewhere puts a new file in place of the one we wait for: an append that went on
    // into the old one would vanish with it.
    for (const bool append : {true, false}) {
        TempDir dir;
        const QString path = dir.file(kResultsFileName);
        dir.writeBytes(kResultsFileName, bytesOf(run(1, 10)) + bytesOf(run(1, 11)));
        const QByteArray replacement = bytesOf(run(2, 20));
        const std::array<std::span<const char>, 1> parts{std::span<const char>(replacement.constData(), kRecordSize)};
        ForeignLock remover(path, true);
        int waits = 0;
        const Pause pause = [&](int) {
            if (++waits == 2) {
                FileStatus old;
                ASSERT_EQ(statusAt(path, &old), 0);
                EXPECT_FALSE(replaceFile(path, dir.file(kResultsTempFileName), parts, &old, {}));
                remover.release();
            }
            pauseBriefly();
        };
        const ResultsStore store = creatingStore(path, pause);

        appendOrReadInTheFileOfRecordTwo(store, dir, append);
        EXPECT_GE(waits, 2) << append;
    }
}

TEST(ResultsStore, FailuresOtherThanTheLockAreReportedAtOnce) {
    TempDir dir;
    dir.writeBytes("plain-file", "x");
    dir.writeBytes("folder/keep", "");
    struct Case {
        QString path;
        QString description;
    };
    std::vector<Case> cases = {
#ifdef _WIN32
        // Windows tells a file in the way of a folder from a missing folder no more.
        {dir.file("plain-file/") + kResultsFileName, systemError(ENOENT, FileAccess::Write).description},
#else
        {dir.file("plain-file/") + kResultsFileName, systemError(ENOTDIR, FileAccess::Write).description},
#endif
        {dir.file("no-such-folder/") + kResultsFileName, systemError(ENOENT, FileAccess::Write).description},
        {dir.file("folder"), systemError(EISDIR, FileAccess::Write).description},
    };
    if (QFile::exists(QStringLiteral("/dev/full"))) cases.push_back({QStringLiteral("/dev/full"), systemError(ENOSPC, FileAccess::Write).description});
#ifndef _WIN32
    if (::geteuid() != 0) {
        // Permissions bind only a user without root's override.
        dir.writeBytes("locked/keep", "");
        QFile::setPermissions(dir.file("locked"), QFile::ReadOwner | QFile::ExeOwner);
        cases.push_back({dir.file("locked/") + kResultsFileName, systemError(EACCES, FileAccess::Write).description});
    }
#endif

    for (const Case &c : cases) {
        CountingPause pause;
        const std::optional<CoreError> error = creatingStore(c.path, pause.pause()).append(run(1, 20));
        ASSERT_TRUE(error) << c.path.toStdString();
        EXPECT_EQ(error->message, QStringLiteral("成績ランダムファイル記録") + c.description);
        EXPECT_TRUE(pause.waits.empty()) << c.path.toStdString();
    }
}

TEST(ResultsStore, ReadReturnsOnlyTheNewestWholeRecords) {
    TempDir dir;
    QByteArray bytes;
    for (int k = 1; k <= 5; ++k) bytes += bytesOf(run(k, 10 * k));
    bytes += QByteArray(10, 'z');  // a torn record at the end
    dir.writeBytes(kResultsFileName, bytes);

    ResultsSnapshot snapshot;
    ASSERT_FALSE(existingStore(dir.file(kResultsFileName)).readNewest(3, &snapshot));
    EXPECT_EQ(snapshot.totalRecords, 5);
    EXPECT_EQ(snapshot.firstRecordNumber, 3);
    EXPECT_EQ(snapshot.trailingBytes, 10);
    ASSERT_EQ(snapshot.records.size(), 3u);
    EXPECT_EQ(snapshot.records[0].studentNo, 3);
    EXPECT_EQ(snapshot.records[2].seconds, 50);

    ASSERT_FALSE(existingStore(dir.file(kResultsFileName)).readNewest(100, &snapshot));
    EXPECT_EQ(snapshot.firstRecordNumber, 1);
    EXPECT_EQ(snapshot.records.size(), 5u);
}

TEST(ResultsStore, AMissingFileIsCreatedEmptyOrReportedByMode) {
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    ResultsSnapshot snapshot;

    const std::optional<SystemError> missing = existingStore(path, [](int) {}).readNewest(10, &snapshot);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, ENOENT);
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_FALSE(creatingStore(path).readNewest(10, &snapshot));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(snapshot.totalRecords, 0);
    EXPECT_TRUE(snapshot.records.empty());
}

TEST(ResultsStore, SystemErrorDescribesCommonFailuresInJapanese) {
    // EPROTO stands for any the program has no words of its own for.
    std::vector<int> errors = {ENOENT, EACCES, ENOSPC, EROFS, EISDIR, EEXIST, EIO, EPROTO};
#ifdef ESTALE  // not on Windows
    errors.push_back(ESTALE);
#endif
    for (const int e : errors) {
        const SystemError s = systemError(e, FileAccess::Write);
        EXPECT_EQ(s.number, e);
        EXPECT_FALSE(s.description.isEmpty());
        EXPECT_GT(s.description.front().unicode(), 0x3000) << e;  // Japanese, not the C library's English
    }
    // The system's own words stay beside the number where the program has none.
    EXPECT_TRUE(systemError(EPROTO, FileAccess::Read).description.contains(QString::fromLocal8Bit(std::strerror(EPROTO))));
    // A file that cannot be read says so, not that it cannot be written.
    EXPECT_TRUE(systemError(EACCES, FileAccess::Read).description.startsWith(QStringLiteral("読み取りできません")));
    EXPECT_TRUE(systemError(EACCES, FileAccess::Write).description.startsWith(QStringLiteral("書き込みできません")));
}

TEST(ResultsStore, NeverReadsOrWritesThroughALink) {
#ifdef _WIN32
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link; a symbolic link needs a privilege there";
#endif
    TempDir dir;
    TempDir elsewhere;
    const QByteArray target = bytesOf(run(1, 11)) + bytesOf(run(2, 22));
    elsewhere.writeBytes("results.dat", target);
    const QString link = dir.file(kResultsFileName);
    ASSERT_TRUE(QFile::link(elsewhere.file("results.dat"), link));
    const PackedRecord first = packRecord(run(1, 11));

    const struct {
        const char *what;
        std::function<QString(const ResultsStore &)> act;  // the failure's text
    } cases[] = {
        {"append", [](const ResultsStore &s) { return s.append(run(3, 33)).value_or(CoreError{}).message; }},
        {"read", [](const ResultsStore &s) {
             ResultsSnapshot snapshot;
             return s.readNewest(10, &snapshot).value_or(SystemError{}).description;
         }},
        {"rewrite", [&](const ResultsStore &s) { return s.rewrite(1, first, run(1, 99)).value_or(EditError{}).message; }},
        {"removal", [&](const ResultsStore &s) { return s.remove(1, first).value_or(EditError{}).message; }},
    };
    for (const auto &c : cases) {
        for (const OpenMode mode : {OpenMode::CreateIfMissing, OpenMode::MustExist}) {
            const QString message = c.act(ResultsStore::atPath(link, {mode, sleepingPause()}));
            EXPECT_TRUE(message.contains(link + QStringLiteral(": シンボリックリンクです（リンク先: ") +
                                         elsewhere.file("results.dat")))
                << c.what << ": " << message.toStdString();
            EXPECT_EQ(elsewhere.readBytes("results.dat"), target) << c.what;
            EXPECT_EQ(QFile::symLinkTarget(link), elsewhere.file("results.dat")) << c.what;
            EXPECT_EQ(test::folderEntries(dir.path()), QStringList{kResultsFileName}) << c.what;
        }
    }
}

TEST(ResultsStore, NeverCreatesTheFileWhileARemovalsNewFileIsThere) {
    // An older program's removal copies the file to the temp name, deletes it and writes it
    // again: stopped in between, the temp name holds every result.
    TempDir dir;
    const QString path = dir.file(kResultsFileName);
    const QByteArray kept = bytesOf(run(1, 11)) + bytesOf(run(2, 22));
    dir.writeBytes(kResultsTempFileName, kept);

    ResultsSnapshot snapshot;
    // Each first waits a moment: a removal may be between setting the old file aside and putting
    // the new one in place.
    CountingPause waited[3];
    const QString messages[] = {
        creatingStore(path, waited[0].pause()).append(run(3, 33)).value_or(CoreError{}).message,
        creatingStore(path, waited[1].pause()).readNewest(10, &snapshot).value_or(SystemError{}).description,
        creatingStore(path, waited[2].pause()).remove(1, packRecord(run(1, 11))).value_or(EditError{}).message,
    };
    for (int i = 0; i < 3; ++i) {
        const QString &message = messages[i];
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(dir.file(kResultsTempFileName))) << message.toStdString();
        EXPECT_GE(std::accumulate(waited[i].waits.begin(), waited[i].waits.end(), 0), 500) << i;
    }
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("成績ランダムファイル記録")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dir.readBytes(kResultsTempFileName), kept);

    // A tool, which never creates the file, reads it as missing.
    const std::optional<SystemError> missing = existingStore(path, [](int) {}).readNewest(10, &snapshot);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, ENOENT);
}

TEST(ResultsStore, WhatFindsTheFileMissingBesideARemovalsNewFileWaitsForItToBePutInPlace) {
    // Where a file held open cannot be renamed over, a removal renames the old file away first:
    // for a moment there is only its new file. An append then must not create an empty file.
    for (const bool append : {true, false}) {
        TempDir dir;
        const QString path = dir.file(kResultsFileName);
        dir.writeBytes(kResultsTempFileName, bytesOf(run(2, 20)));
        int waits = 0;
        const Pause pause = [&](int) {
            if (++waits == 3) {
                EXPECT_EQ(renameOver(dir.file(kResultsTempFileName), path), 0);
            }
        };
        const ResultsStore store = creatingStore(path, pause);
        appendOrReadInTheFileOfRecordTwo(store, dir, append);
        EXPECT_EQ(waits, 3) << append;
    }
}

TEST(ResultsStore, ARemovalStoppedAtAnyStepLeavesOneWholeFileOrARefusal) {
    // A throw from the hook stops the removal as a crash would: no clean-up runs, and the open
    // file closes (its lock goes) as the stack unwinds. The steps reached depend on the system.
    struct Stop {};
    const QByteArray three = bytesOf(run(1, 11)) + bytesOf(run(2, 22)) + bytesOf(run(3, 33));
    const QByteArray two = bytesOf(run(1, 11)) + bytesOf(run(3, 33));
    const ReplacementStep steps[] = {ReplacementStep::NewFileCreated, ReplacementStep::NewFileOwned,
                                     ReplacementStep::NewFileHalfWritten, ReplacementStep::NewFileFlushed,
                                     ReplacementStep::OldFileSetAside, ReplacementStep::Renamed};
    for (const ReplacementStep step : steps) {
        TempDir dir;
        const QString path = dir.file(kResultsFileName);
        dir.writeBytes(kResultsFileName, three);
        ResultsStore store = creatingStore(path, [](int) {});
        bool stopped = false;
        store.setRemovalHook([&](ReplacementStep reached) {
            if (reached == step) {
                stopped = true;
                throw Stop{};
            }
            return 0;
        });
        try {
            EXPECT_FALSE(store.remove(2, packRecord(run(2, 22))));
        } catch (const Stop &) {
        }
        if (!stopped) continue;  // a step this system does not take

        if (QFile::exists(path)) {
            const QByteArray left = dir.readBytes(kResultsFileName);
            EXPECT_TRUE(left == three || left == two) << int(step);
            ASSERT_FALSE(creatingStore(path).append(run(4, 44))) << int(step);
            ASSERT_FALSE(creatingStore(path).remove(1, packRecord(run(1, 11)))) << int(step);
            EXPECT_EQ(dir.readBytes(kResultsFileName), left.mid(kRecordSize) + bytesOf(run(4, 44))) << int(step);
        } else {
            // Stopped between the renames: the whole new file waits under the temporary name, and
            // the program refuses to go on without it rather than start an empty file.
            EXPECT_EQ(step, ReplacementStep::OldFileSetAside);
            EXPECT_EQ(dir.readBytes(kResultsTempFileName), two);
            const std::optional<CoreError> refused = creatingStore(path, [](int) {}).append(run(4, 44));
            ASSERT_TRUE(refused);
            EXPECT_TRUE(refused->message.contains(dir.file(kResultsTempFileName))) << refused->message.toStdString();
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

TEST(ResultsStore, PathIsTheDataFolderAndTheFileNameWithoutAddedSeparator) {
    AppFolders folders;
    folders.programDataDir = QStringLiteral("/data/ツブラ/");
    EXPECT_EQ(ResultsStore(folders).path(), QStringLiteral("/data/ツブラ/成績累積データ.dat"));
}

}  // namespace
}  // namespace tsubura
