#include "tools/tool_run.h"

#include <QProcess>
#include <csignal>
#include <functional>
#include <unistd.h>

namespace tsubura::test {

namespace {

ToolRun run(const QStringList &arguments, const QString &home, QProcessEnvironment environment,
            const std::function<void()> &inChild) {
    QProcess process;
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(TSUBURA_DATA_TOOL), arguments);
    process.waitForFinished(30000);
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
}

}  // namespace

ToolRun runDataTool(const QStringList &arguments, const QString &home, QProcessEnvironment environment) {
    return run(arguments, home, std::move(environment), {});
}

ToolRun runDataToolAs(const Account &account, const QStringList &arguments, const QString &home) {
    return run(arguments, home, QProcessEnvironment::systemEnvironment(), [account] {
        if (!becomeAccount(account, 022)) ::_exit(99);
    });
}

ToolRun runDataToolWithFileSizeLimit(const QStringList &arguments, const QString &home, rlim_t bytes,
                                     QProcessEnvironment environment) {
    return run(arguments, home, std::move(environment), [bytes] {
        // Ignored, the signal leaves the failing write to report EFBIG; both survive the exec.
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit {bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

}  // namespace tsubura::test
