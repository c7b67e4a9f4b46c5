/*
 * Starts a program in a child process with a given environment, waits for it to end, and gathers
 * its exit status and output into a ToolRun. Two anonymous run overloads do the work. The general
 * overload starts the child with retries and applies the time limit. The data-tool overload sets
 * HOME, the tool's fixed path and a 30 s limit. The public wrappers choose the environment and, on
 * POSIX, a function run in the child before exec that switches account or caps file size.
 */
#include "tools/tool_run.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace tsubura::test {

namespace {

// Tries the start at most three times, 200 ms apart, and returns -2 with the start error in err
// when all three fail. A run that outlasts timeoutMs is killed, and because its exit is then not
// normal it is reported as -1.
ToolRun run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
            const std::function<void()> &inChild, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
#ifndef _WIN32
    // The modifier runs in the forked child just before exec, so it changes the account or limits
    // of the tool alone and never those of the test process.
    if (inChild) process.setChildProcessModifier(inChild);
#else
    Q_UNUSED(inChild)  // only the POSIX runs below change the child
#endif
    // Wine now and then fails to create a process when it is busy; a start that never happened
    // would otherwise read as exit status 0 with no output.
    for (int attempt = 1;; ++attempt) {
        process.start(program, arguments);
        if (process.waitForStarted(timeoutMs)) break;
        if (attempt == 3)
            return {-2, {}, QStringLiteral("cannot start %1: %2").arg(program, process.errorString()), {}};
        QThread::msleep(200);
    }
    // After kill the wait has no limit, so the child is reaped before its output and exit status
    // are read.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    // Standard output is read only once, so the same bytes become both the decoded text and
    // outBytes. Tests need the raw bytes to check a byte order mark or cp932 output.
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
}

ToolRun run(const QStringList &arguments, const QString &home, QProcessEnvironment environment,
            const std::function<void()> &inChild) {
    // HOME is always replaced, whatever the passed environment held.
    environment.insert(QStringLiteral("HOME"), home);
    return run(QStringLiteral(TSUBURA_DATA_TOOL), arguments, environment, inChild, 30000);
}

}  // namespace

QProcessEnvironment environmentInLocale(const QString &lang) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

ToolRun runToEnd(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                 int timeoutMs) {
    return run(program, arguments, environment, {}, timeoutMs);
}

ToolRun runDataTool(const QStringList &arguments, const QString &home, QProcessEnvironment environment) {
    return run(arguments, home, std::move(environment), {});
}

#ifndef _WIN32
ToolRun runDataToolAs(const Account &account, const QStringList &arguments, const QString &home) {
    return run(arguments, home, environmentInLocale(QStringLiteral("C.UTF-8")), [account] {
        // If the account switch fails, the child exits with 99 before exec, so the run reports 99
        // instead of the tool's own status.
        if (!becomeAccount(account, 022)) ::_exit(99);
    });
}

ToolRun runDataToolWithFileSizeLimit(const QStringList &arguments, const QString &home, rlim_t bytes,
                                     QProcessEnvironment environment) {
    return run(arguments, home, std::move(environment), [bytes] {
        // Ignored, the signal leaves the failing write to report EFBIG; both survive the exec.
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set to bytes, so the tool cannot raise the soft limit back
        // past it.
        const struct rlimit limit {bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}
#endif

}  // namespace tsubura::test
