#include "tools/tool_run.h"

#include <QProcess>
#include <unistd.h>

namespace tsubura::test {

namespace {

ToolRun run(QProcess &process, const QStringList &arguments, const QString &home, QProcessEnvironment environment) {
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TSUBURA_DATA_TOOL), arguments);
    process.waitForFinished(30000);
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
}

}  // namespace

ToolRun runDataTool(const QStringList &arguments, const QString &home, QProcessEnvironment environment) {
    QProcess process;
    return run(process, arguments, home, std::move(environment));
}

ToolRun runDataToolAs(const Account &account, const QStringList &arguments, const QString &home) {
    QProcess process;
    process.setChildProcessModifier([account] {
        if (!becomeAccount(account, 022)) ::_exit(99);
    });
    return run(process, arguments, home, QProcessEnvironment::systemEnvironment());
}

}  // namespace tsubura::test
