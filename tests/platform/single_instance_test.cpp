#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <atomic>
#include <memory>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "test_support.h"

namespace tsubura {
namespace {

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstHasEnded) {
    test::TempDir dir;
    const QString path = dir.path() + QStringLiteral("tsubura.lock");
    auto first = std::make_unique<SingleInstance>(path, 0);
    EXPECT_TRUE(first->acquired());
    EXPECT_FALSE(SingleInstance(path, 0).acquired());
    first.reset();
    EXPECT_TRUE(SingleInstance(path, 0).acquired());

    // A lock left behind by a copy that died is taken over: Qt's own lock file of this machine
    // (Windows names the host in capitals there), with a process number no process has.
    QByteArray lockText;
    {
        QLockFile probe(dir.path() + QStringLiteral("probe.lock"));
        ASSERT_TRUE(probe.tryLock(0));
        QFile held(dir.path() + QStringLiteral("probe.lock"));
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        lockText = held.readAll();
    }
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999" + lockText.mid(lockText.indexOf('\n')));
    stale.close();
    EXPECT_TRUE(SingleInstance(path, 0).acquired());

    // Also when another program has the dead copy's process number now, as after a restart.
    const qsizetype afterName = lockText.indexOf('\n', lockText.indexOf('\n') + 1);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(QCoreApplication::applicationPid()) + "\ntsubura" + lockText.mid(afterName));
    stale.close();
    EXPECT_TRUE(SingleInstance(path, 0).acquired());

#ifdef _WIN32
    // And when this very program has it: Wine gives a new session's processes the same numbers.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(QCoreApplication::applicationPid()) + lockText.mid(lockText.indexOf('\n')));
    stale.close();
    EXPECT_TRUE(SingleInstance(path, 0).acquired());
#endif
}

// What a second copy hears when it asks, from another thread, while this one lets events run as
// the running copy's event loop does.
bool askWhileRunning(const SingleInstance &second, int waitMs) {
    std::atomic<int> answer{-1};
    std::thread asking([&] { answer = second.raiseRunningCopy(waitMs) ? 1 : 0; });
    while (answer == -1) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    asking.join();
    return answer == 1;
}

TEST(SingleInstance, ASecondCopyRaisesTheRunningOneOrFindsItDeaf) {
    test::TempDir dir;
    const QString path = dir.path() + QStringLiteral("tsubura.lock");
    // A socket a copy that died left behind does not keep the next from listening.
    dir.writeBytes(QStringLiteral("tsubura.raise"), "left behind");
    SingleInstance first(path, 0);
    ASSERT_TRUE(first.acquired());
    const SingleInstance second(path, 0);
    ASSERT_FALSE(second.acquired());

    // Nobody listens yet: no answer.
    EXPECT_FALSE(second.raiseRunningCopy(200));

    int raised = 0;
    ASSERT_TRUE(first.answerRaiseRequests([&raised] { ++raised; }));
    EXPECT_TRUE(askWhileRunning(second, 5000));
    EXPECT_EQ(raised, 1);

    // A running copy that lets no events run (hung) does not answer in time.
    EXPECT_FALSE(second.raiseRunningCopy(300));
}

#ifndef _WIN32  // other accounts' folders and modes: the profile folders of Windows are the user's own
TEST(SingleInstance, TheLockStaysOutOfFoldersOtherAccountsCanWriteOrPlant) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a folder of another account";
    test::TempDir dir;
    const QString own = dir.file(QStringLiteral("own"));
    const QString planted = dir.file(QStringLiteral("planted"));
    const QString open = dir.file(QStringLiteral("open"));
    const QString link = dir.file(QStringLiteral("link"));
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(planted).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), 4321, 4321), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(own, link));

    const QString cache = dir.file(QStringLiteral("cache"));
    const QString fallback = cache + QStringLiteral("/tsubura/tsubura.lock");
    struct Case {
        const char *what;
        QString runtime;  // null: unset
        QString lockPath;
    } cases[] = {
        {"a runtime folder of one's own", own, own + QStringLiteral("/tsubura.lock")},
        {"no runtime folder", QString(), fallback},
        {"a missing runtime folder", dir.file(QStringLiteral("gone")), fallback},
        {"a folder another account made", planted, fallback},
        {"a folder everyone may write in", open, fallback},
        {"a link to a folder of one's own", link, fallback},
        {"a link given with a trailing slash", link + QStringLiteral("/"), fallback},
    };
    const test::ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache);
    for (const Case &c : cases) {
        const test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(SingleInstance::defaultLockPath(), c.lockPath) << c.what;
        EXPECT_TRUE(SingleInstance(SingleInstance::defaultLockPath(), 0).acquired()) << c.what;
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(cache + QStringLiteral("/tsubura")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A cache folder that is not one's own either leaves no place for the lock at all.
    ASSERT_TRUE(QDir(cache).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/tsubura")));
    ASSERT_EQ(::chown(QFile::encodeName(cache + QStringLiteral("/tsubura")).constData(), 4321, 4321), 0);
    const test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", planted);
    EXPECT_EQ(SingleInstance::defaultLockPath(), QString());
    EXPECT_FALSE(SingleInstance(QString(), 0).acquired());
}

#endif

}  // namespace
}  // namespace tsubura
