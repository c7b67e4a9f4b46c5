#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <sys/resource.h>

#include "test_support.h"

namespace tsubura::test {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

// Runs tsubura-data to its end. `home` is its HOME, where PortAudio's ALSA backend looks for its
// configuration.
ToolRun runDataTool(const QStringList &arguments, const QString &home,
                    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

// As runDataTool, as another account of the PC.
ToolRun runDataToolAs(const Account &account, const QStringList &arguments, const QString &home);
// As runDataTool, with every file the tool writes limited to `bytes` (RLIMIT_FSIZE): a write
// past it fails (EFBIG) as a write to a full disk does.
ToolRun runDataToolWithFileSizeLimit(const QStringList &arguments, const QString &home, rlim_t bytes,
                                     QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

}  // namespace tsubura::test
