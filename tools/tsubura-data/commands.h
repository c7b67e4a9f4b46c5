#pragma once

#include <QString>
#include <QStringList>

namespace tsubura::data_tool {

// Each command takes the program folder and its own options; the result is the exit status.
int runSummary(const QString &programDir, const QStringList &options);
int runRanking(const QString &programDir, const QStringList &options);
int runExport(const QString &programDir, const QStringList &options);
int runCheck(const QString &programDir, const QStringList &options);
int runReport(const QString &programDir, const QStringList &options);
int runRoster(const QString &programDir, const QStringList &options);
int runResults(const QString &programDir, const QStringList &options);

// These two make or choose an installation, so they take none.
int runInit(const QStringList &arguments);
int runUse(const QStringList &arguments);

}  // namespace tsubura::data_tool
