#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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

}  // namespace tsubura::test
