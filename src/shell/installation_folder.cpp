/*
 * Finds the installation folder a program starts on, and records one in a configuration file.
 * Configuration paths come from QStandardPaths under a fixed relative name. An installation folder
 * is recognised only by holding the path file, and its program folder is its ツブラ subfolder.
 * findProgramFolder tries the option, then the executable's parent, then the configuration files,
 * returning a program folder or a problem with instructions. writeInstallationConfiguration writes
 * the single line that findProgramFolder reads back.
 */
#include "shell/installation_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/settings_files.h"
#include "shell/start_up.h"
#include "store/file_replacement.h"

namespace tsubura {

namespace {

const QString kConfigurationName = QStringLiteral("tsubura/installation");

// Only the path file's presence is checked, not its contents.
bool holdsPathFile(const QString &folder) { return QFileInfo::exists(folder + QLatin1Char('/') + kPathFileName); }

QString notAnInstallation(const QString &folder) {
    return QStringLiteral("「%1」はツブラのインストールフォルダではありません（%2 がありません）").arg(folder, kPathFileName);
}

QString howToMakeOne() {
    return QStringLiteral(
        "新しい教室を作るには: tsubura-data init フォルダ\n"
        "このPCでそのフォルダを使うには: tsubura-data use フォルダ\n"
        "一度だけ使うには: tsubura --installation フォルダ");
}

}  // namespace

QStringList installationConfigurationFiles() {
    QStringList files;
    // One candidate per configuration folder, in the order standardLocations lists them.
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QLatin1Char('/') + kConfigurationName;
    return files;
}

QString userInstallationConfigurationFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kConfigurationName;
}

// The folder every account of the PC reads: /etc/xdg, or the shared program data folder on Windows
// (the second of Qt's configuration folders there, after the account's own; the program's folder
// follows).
QString systemInstallationConfigurationFile() {
#ifdef Q_OS_WIN
    // value(1) gives an empty string when fewer than two locations exist, which leaves a path
    // starting "/tsubura/installation".
    return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).value(1) + QLatin1Char('/') +
           kConfigurationName;
#else
    // A fixed folder: XDG_CONFIG_DIRS does not move it.
    return QStringLiteral("/etc/xdg/") + kConfigurationName;
#endif
}

ConfigurationFileNames configurationFilesForHelp() {
#ifdef Q_OS_WIN
    return {QDir::toNativeSeparators(userInstallationConfigurationFile()),
            QDir::toNativeSeparators(systemInstallationConfigurationFile())};
#else
    // Written literally with ~ and /etc/xdg rather than resolved.
    return {QStringLiteral("~/.config/") + kConfigurationName, QStringLiteral("/etc/xdg/") + kConfigurationName};
#endif
}

QString programDirOfInstallation(const QString &installationFolder) {
    // A relative folder is made absolute against the working folder and cleaned, e.g. school/./a
    // gives /work/school/a/ツブラ/.
    return QDir::cleanPath(QDir(installationFolder).absolutePath()) + QLatin1Char('/') + kProgramFolderName + QLatin1Char('/');
}

ProgramFolder findProgramFolder(const InstallationSearch &search) {
    // A given option wins even when wrong: its problem is returned and no other place is tried.
    if (const std::optional<QString> &folder = search.installationOption) {
        if (folder->isEmpty()) return {QString(), kInstallationOption + QStringLiteral(" にフォルダを指定してください")};
        if (!holdsPathFile(*folder)) return {QString(), notAnInstallation(*folder) + QLatin1Char('\n') + howToMakeOne()};
        return {programDirOfInstallation(*folder), QString()};
    }
    // A portable installation: the executable's parent holds the path file, and the program folder
    // comes from the executable's folder.
    if (holdsPathFile(search.executableFolder + QStringLiteral("/..")))
        return {programDirOf(search.executableFolder), QString()};
    // Only the first existing file counts: if it is unreadable or names a wrong folder, the search
    // ends with that problem and later files are not consulted.
    for (const QString &file : search.configurationFiles) {
        QFile configuration(file);
        if (!configuration.exists()) continue;
        if (!configuration.open(QIODevice::ReadOnly))
            return {QString(), file + QStringLiteral(": 読めません: ") + configuration.errorString()};
        // Only the first line, trimmed, is used; the rest of the file is ignored.
        const QString named = QString::fromUtf8(configuration.readAll()).section(QLatin1Char('\n'), 0, 0).trimmed();
        // A relative name is resolved against the configuration file's own folder, so ../school in
        // /etc/xdg/tsubura/installation refers to /etc/xdg/school; an absolute name is kept.
        const QString folder = QDir(QFileInfo(file).absolutePath()).absoluteFilePath(named);
        if (named.isEmpty() || !holdsPathFile(folder))
            return {QString(), file + QStringLiteral(": ") + notAnInstallation(named) + QLatin1Char('\n') + howToMakeOne()};
        return {programDirOfInstallation(folder), QString()};
    }
    // The message names the path file expected beside the executable and every configuration file
    // tried.
    return {QString(), QStringLiteral("ツブラのインストールフォルダが見つかりません（%1 にも設定ファイル %2 にもありません）。\n")
                               .arg(QDir::cleanPath(search.executableFolder + QStringLiteral("/../") + kPathFileName),
                                    search.configurationFiles.join(QStringLiteral("、"))) +
                           howToMakeOne()};
}

std::optional<QString> writeInstallationConfiguration(const QString &configurationFile, const QString &installationFolder) {
    // A folder without the path file is refused, so the file never names a folder that
    // findProgramFolder would reject.
    if (!holdsPathFile(installationFolder)) return notAnInstallation(installationFolder);
    // Missing parent folders, such as ~/.config/tsubura, are created first.
    if (!QDir().mkpath(QFileInfo(configurationFile).absolutePath()))
        return configurationFile + QStringLiteral(": フォルダを作れません");
    // An absolute, cleaned path and one LF: findProgramFolder reads exactly this first line.
    const QByteArray line = QDir::cleanPath(QDir(installationFolder).absolutePath()).toUtf8() + '\n';
    if (const std::optional<SystemError> failure = saveFile(configurationFile, line))
        return configurationFile + QStringLiteral(": 書き込めません: ") + failure->description;
    return std::nullopt;
}

}  // namespace tsubura
