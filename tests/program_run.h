#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tsubura::test {

// Runs `program` to its end and gives its standard output. Throws std::runtime_error naming the
// command and its standard error when it cannot start, fails, or runs longer than `timeoutMs`
// (then it is killed), so no test waits forever on a tool.
QString runProgram(const QString &program, const QStringList &arguments, int timeoutMs = 30000,
                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

}  // namespace tsubura::test
