/*
 * Records a chosen installation folder in a configuration file. With --system it writes the file
 * for every user, otherwise the current user's file. runUse needs exactly one folder argument. It
 * resolves the folder to an absolute path, writes it, and prints the folder and file.
 */
#include <QDir>

#include "command_line.h"
#include "commands.h"
#include "shell/installation_folder.h"

namespace tsubura::data_tool {

int runUse(const QStringList &arguments) {
    QCommandLineParser parser;
    const QCommandLineOption system(QStringLiteral("system"));
    parser.addOption(system);
    parseCommandLine(parser, arguments);
    const QStringList words = parser.positionalArguments();
    if (words.isEmpty()) throw UsageError(DataTool::tr("use needs the folder of an installation"));
    // A second positional word is reported as an unknown option.
    if (words.size() > 1) throw UsageError(DataTool::tr("unknown option: %1").arg(words[1]));
    // A relative folder is resolved against the current working directory now, so the stored path
    // does not depend on it later.
    const QString folder = QDir(words[0]).absolutePath();
    // The user's own file; with --system the one for every user.
    const QString file = parser.isSet(system) ? systemInstallationConfigurationFile() : userInstallationConfigurationFile();
    // A returned text means the write failed; it is raised as DataError and nothing is printed.
    if (const std::optional<QString> problem = writeInstallationConfiguration(file, folder)) throw DataError(*problem);
    print(QStringLiteral("tsubura はこれから %1 で始まります（%2）\n").arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(file)));
    return 0;
}

}  // namespace tsubura::data_tool
