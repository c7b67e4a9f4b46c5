#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tsubura {

// The program folder's name in every installation: the data folder of the program's own files
// (criteria, results) is named after it.
inline const QString kProgramFolderName = QStringLiteral("ツブラ");
inline const QString kInstallationOption = QStringLiteral("--installation");

// Where a program started from an installed copy (bin/tsubura) looks for a school's installation.
struct InstallationSearch {
    QString executableFolder;         // the folder of the running executable
    std::optional<QString> installationOption;  // --installation DIR, when given
    QStringList configurationFiles;   // each may name the installation folder, the first one wins
};

// The configuration files that may name the installation, the user's own first: $XDG_CONFIG_HOME
// (or ~/.config), then each of $XDG_CONFIG_DIRS (or /etc/xdg), each with "/tsubura/installation".
QStringList installationConfigurationFiles();
// The user's own one of them, and the one for every user of the PC.
QString userInstallationConfigurationFile();
QString systemInstallationConfigurationFile();
// The account's file and the PC's, as --help names them: ~/.config/... and /etc/xdg/... on Linux,
// where the XDG variables may move them; the files themselves on Windows.
struct ConfigurationFileNames {
    QString user;
    QString system;
};
ConfigurationFileNames configurationFilesForHelp();

// The program folder of an installation folder: DIR/ツブラ/.
QString programDirOfInstallation(const QString &installationFolder);

struct ProgramFolder {
    QString programDir;  // ending with "/"; empty when none was found
    QString problem;     // why none was found, and how to make one
};

// The program folder, in this order: the --installation folder; the executable's own folder when
// its parent holds the path file (a portable installation, as the demo); the folder named by the
// first configuration file that exists. An installation folder must hold the path file.
ProgramFolder findProgramFolder(const InstallationSearch &search);

// Makes `installationFolder` the one an installed program starts on: writes it, as an absolute
// path in UTF-8, into `configurationFile`. Nothing, or why it could not.
std::optional<QString> writeInstallationConfiguration(const QString &configurationFile, const QString &installationFolder);

}  // namespace tsubura
