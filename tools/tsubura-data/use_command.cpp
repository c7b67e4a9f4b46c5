#include <QDir>
#include <QProcessEnvironment>

#include "command_line.h"
#include "commands.h"
#include "shell/installation_folder.h"

namespace tsubura::data_tool {

int runUse(const QStringList &arguments) {
    if (arguments.isEmpty() || arguments[0].startsWith(QStringLiteral("--")))
        throw UsageError("use needs the folder of an installation");
    const QString folder = QDir(arguments[0]).absolutePath();
    bool system = false;
    for (const QString &option : arguments.mid(1)) {
        if (option != QStringLiteral("--system")) throw UsageError("unknown option: " + option.toStdString());
        system = true;
    }
    // The user's own file first; with --system the first of the system's, for every user.
    const QStringList files = installationConfigurationFiles(QProcessEnvironment::systemEnvironment());
    const QString file = files[system ? 1 : 0];
    if (const std::optional<QString> problem = writeInstallationConfiguration(file, folder)) throw DataError(problem->toStdString());
    print(QStringLiteral("tsubura はこれから %1 で始まります（%2）\n").arg(folder, file));
    return 0;
}

}  // namespace tsubura::data_tool
