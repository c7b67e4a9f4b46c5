#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "test_support.h"

namespace tsubura::test {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

// This process's environment with LANG alone naming the locale (LC_ALL, LC_MESSAGES and LANGUAGE
// gone), so a test reads the messages it expects whatever the locale it runs in.
QProcessEnvironment environmentInLocale(const QString &lang);

// Runs tsubura-data to its end, with English messages unless `environment` says otherwise.
// `home` is its HOME, where PortAudio's ALSA backend looks for its configuration.
ToolRun runDataTool(const QStringList &arguments, const QString &home,
                    QProcessEnvironment environment = environmentInLocale(QStringLiteral("C.UTF-8")));
// Runs `program` to its end in `environment`, as it is; a run past `timeoutMs` is killed (-1), one
// that never starts is -2.
ToolRun runToEnd(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                 int timeoutMs = 30000);

#ifndef _WIN32
// As runDataTool, as another account of the PC, with English messages.
ToolRun runDataToolAs(const Account &account, const QStringList &arguments, const QString &home);
// As runDataTool, with every file the tool writes limited to `bytes` (RLIMIT_FSIZE): a write
// past it fails (EFBIG) as a write to a full disk does.
ToolRun runDataToolWithFileSizeLimit(const QStringList &arguments, const QString &home, rlim_t bytes,
                                     QProcessEnvironment environment = environmentInLocale(QStringLiteral("C.UTF-8")));
#endif

}  // namespace tsubura::test
