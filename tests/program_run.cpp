/*
 * Runs a tool to its end for the tests and hands back its standard output as UTF-8. A failed
 * start, an overrun of timeoutMs, a crash or a non-zero exit becomes a std::runtime_error that
 * carries the whole command line.
 */
#include "program_run.h"

#include <QProcess>
#include <stdexcept>

namespace tsubura::test {

QString runProgram(const QString &program, const QStringList &arguments, int timeoutMs,
                   const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const QString command = (QStringList{program} + arguments).join(QLatin1Char(' '));
    if (!process.waitForStarted(timeoutMs))
        throw std::runtime_error(
            QStringLiteral("cannot start %1: %2").arg(command, process.errorString()).toStdString());
    if (!process.waitForFinished(timeoutMs)) {
        // After a timeout the child is killed and given a second to be reaped before the throw, so
        // it does not outlive the test.
        process.kill();
        process.waitForFinished(1000);
        throw std::runtime_error(
            QStringLiteral("%1 did not end within %2 ms").arg(command).arg(timeoutMs).toStdString());
    }
    // Standard error is read only so that a failure message can quote it; standard output is read
    // only on success.
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(
            QStringLiteral("%1 failed (exit %2): %3").arg(command).arg(process.exitCode()).arg(errors).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace tsubura::test
