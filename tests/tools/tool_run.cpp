#include "tools/tool_run.h"

#include <QProcess>

namespace tsubura::test {

ToolRun runDataTool(const QStringList &arguments, const QString &home, QProcessEnvironment environment) {
    QProcess process;
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TSUBURA_DATA_TOOL), arguments);
    process.waitForFinished(30000);
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
}

}  // namespace tsubura::test
