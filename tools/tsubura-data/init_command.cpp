#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include "command_line.h"
#include "commands.h"
#include "platform/system/console_text.h"
#include "shell/group_sharing.h"
#include "shell/installation_folder.h"
#include "shell/new_installation.h"

namespace tsubura::data_tool {

namespace {

// A path as the teacher types it on this system's command line.
QString shellQuoted(const QString &text) {
#ifdef Q_OS_WIN
    return QLatin1Char('"') + QDir::toNativeSeparators(text) + QLatin1Char('"');  // cmd.exe: a path holds no "
#else
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
#endif
}

#ifndef Q_OS_WIN

// A script in the installation that starts an installed program on it. The launcher starts the
// program folder's executable, and the program starts <installation>/起動/ランチャーc.
PlannedFile starter(const QString &path, const QString &program) {
    const QString script = QStringLiteral(
                               "#!/bin/sh\n"
                               "# Starts the installed program on the installation that holds this script.\n"
                               "installation=$(cd \"$(dirname \"$0\")/..\" && pwd)\n"
                               "exec %1 --installation \"$installation\" \"$@\"\n")
                               .arg(shellQuoted(program));
    return {path, {}, script.toUtf8(), false, true};
}

// The installed program and launcher beside this tool: bin/ and libexec/tsubura/ when installed,
// the demo's program folder and 起動/ in a build.
std::optional<QString> installedFile(const QStringList &candidates) {
    const QDir own(QCoreApplication::applicationDirPath());
    for (const QString &candidate : candidates) {
        const QFileInfo file(own.absoluteFilePath(candidate));
        if (file.isExecutable()) return QDir::cleanPath(file.absoluteFilePath());
    }
    return std::nullopt;
}

#endif

// Scripts in the installation that start the installed program and launcher on it. Windows PCs
// start the installed programs from the Start menu and run no shell scripts.
void addStarters(InstallationPlan &plan, QStringList &notes) {
#ifdef Q_OS_WIN
    Q_UNUSED(plan);
    Q_UNUSED(notes);
#else
    if (const auto program = installedFile({QStringLiteral("tsubura")}))
        plan.files.push_back(starter(kProgramFolderName + QStringLiteral("/tsubura"), *program));
    else
        notes << QStringLiteral("tsubura が tsubura-data の隣にないので、ツブラ/tsubura は作りませんでした");
    if (const auto launcher = installedFile({QStringLiteral(TSUBURA_INSTALLED_LAUNCHER), QStringLiteral("../起動/ランチャーc")}))
        plan.files.push_back(starter(QStringLiteral("起動/ランチャーc"), *launcher));
    else
        notes << QStringLiteral("ランチャーが見つからないので、起動/ランチャーc は作りませんでした");
#endif
}

// Every folder of the plan, those its files lie in included, for giving them to a group.
QStringList plannedFolders(const InstallationPlan &plan) {
    QStringList folders = plan.folders;
    for (const PlannedFile &file : plan.files)
        for (qsizetype slash = file.path.indexOf(QLatin1Char('/')); slash >= 0; slash = file.path.indexOf(QLatin1Char('/'), slash + 1))
            folders << file.path.left(slash);
    for (QString &folder : folders)
        if (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    folders.removeDuplicates();
    return folders;
}

QStringList plannedFiles(const InstallationPlan &plan) {
    QStringList files;
    for (const PlannedFile &file : plan.files) files << file.path;
    return files;
}

// The group of --group, checked before anything is written: one that cannot own the
// installation is wrong usage.
std::optional<GroupId> sharingGroup(const Options &options) {
    const std::optional<QString> name = options.value(QStringLiteral("--group"));
    if (!name) return std::nullopt;
    const GroupLookup group = groupForSharing(*name);
    if (!group.id) throw UsageError(group.problem.toStdString());
    return group.id;
}

void shareInstallation(const QString &folder, const InstallationPlan &plan, GroupId group) {
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    if (const QString error = shareWithGroup(root, plannedFolders(plan), plannedFiles(plan), group); !error.isEmpty())
        throw DataError(error.toStdString());
}

QString randomPassword() { return QString::number(QRandomGenerator::global()->bounded(1000, 10000)); }

// A lay-out that failed half-way: what failed, and whether what it had written is gone.
QString failedLayOutText(const QString &folder, const LayOutResult &result) {
    QString text = result.error + QLatin1Char('\n');
    if (result.left.isEmpty())
        return text + QStringLiteral("%1 に書いたファイルとフォルダは消しました。").arg(folder);
    return text + QStringLiteral("書いたもののうち、次のものは消せませんでした:\n  ") + result.left.join(QStringLiteral("\n  "));
}

}  // namespace

int runInit(const QStringList &arguments) {
    if (arguments.isEmpty() || arguments[0].startsWith(QStringLiteral("--")))
        throw UsageError(DataTool::tr("init needs the folder of the new installation"));
    const QString folder = QDir(arguments[0]).absolutePath();
    const Options options(arguments.mid(1), {QStringLiteral("--school"), QStringLiteral("--password"), QStringLiteral("--group")});
    const NewSchool school{options.valueOr(QStringLiteral("--school"), QStringLiteral("ツブラ教室")),
                           options.valueOr(QStringLiteral("--password"), randomPassword())};
    if (const std::optional<QString> problem = newSchoolProblem(school)) throw UsageError(problem->toStdString());
    const std::optional<GroupId> group = sharingGroup(options);

    InstallationPlan plan = installationPlan(school);
    QStringList notes;
    addStarters(plan, notes);

    const LayOutResult result = layOutInstallation(folder, plan);
    if (!result.existing.isEmpty()) {
        writeText(stderr, QStringLiteral("tsubura-data: %1 にはもうファイルがあります。何も書きませんでした:\n  %2\n")
                              .arg(QDir::toNativeSeparators(folder), result.existing.join(QStringLiteral("\n  "))));
        return 1;
    }
    if (!result.error.isEmpty()) throw DataError(failedLayOutText(folder, result).toStdString());
    if (group) shareInstallation(folder, plan, *group);

    QString text = QStringLiteral("新しい教室を作りました: %1\n教室: %2\nデータ変更のパスワード: %3\n")
                       .arg(QDir::toNativeSeparators(folder), school.schoolItem, school.password);
    if (group) text += QStringLiteral("グループ「%1」のどのアカウントも書き込めます\n").arg(*options.value(QStringLiteral("--group")));
    for (const QString &note : notes) text += QStringLiteral("注意: ") + note + QLatin1Char('\n');
    text += QStringLiteral(
                "次に:\n"
                "  名簿を入れる:        tsubura-data --installation %1 roster import 名簿.csv\n"
                "  このPCで使う:        tsubura-data use %1\n"
                "  確かめる:            tsubura-data --installation %1 check\n")
                .arg(shellQuoted(folder));
    print(text);
    return 0;
}

}  // namespace tsubura::data_tool
