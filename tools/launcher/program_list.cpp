/*
 * Lists the programs an installation offers, one per folder beside the launcher's own, in
 * folder-name order. For each folder, programIn picks an executable that isCompanion does not
 * exclude. When a folder has none and an installed-programs folder was given, the folder still
 * counts if data/<name> exists. It then starts that installed executable with --installation and
 * the installation's native path.
 */
#include "program_list.h"

#include <QFileInfo>

namespace launcher {

namespace {

// Not a drill: tsubura-data and the launcher itself.
bool isCompanion(const QFileInfo &file) {
    const QString name = file.completeBaseName();
    return name.endsWith(QStringLiteral("-data")) || name.startsWith(QStringLiteral("ランチャー"));
}

std::optional<QString> programIn(const QDir &folder) {
    // Files come sorted by name, so in a folder with several executables the alphabetically first
    // non-companion one wins, the same on every run.
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Executable, QDir::Name))
        if (!isCompanion(file)) return file.absoluteFilePath();
    return std::nullopt;
}

}  // namespace

QList<Program> findPrograms(const QDir &installation, const QString &ownFolder,
                            const std::optional<QDir> &installedPrograms) {
    QList<Program> programs;
    // The installed program is looked up once, before the loop, and shared by every folder that
    // lacks its own executable.
    const std::optional<QString> installed = installedPrograms ? programIn(*installedPrograms) : std::nullopt;
    for (const QFileInfo &folder : installation.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (folder.fileName() == ownFolder) continue;
        if (const std::optional<QString> program = programIn(QDir(folder.absoluteFilePath())))
            programs.append({folder.fileName(), *program, {}});
        else if (installed && installation.exists(QStringLiteral("data/") + folder.fileName()))
            programs.append({folder.fileName(), *installed,
                             {QStringLiteral("--installation"), QDir::toNativeSeparators(installation.absolutePath())}});
    }
    return programs;
}

}  // namespace launcher
