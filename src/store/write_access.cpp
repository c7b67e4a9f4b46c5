#include "store/write_access.h"

#include <QFile>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "roster/roster.h"
#include "shell/start_up.h"
#include "store/results_store.h"

namespace tsubura {

namespace {

QString accountName() {
    const struct passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::getuid());
}

bool mayAccess(const QString &path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

bool exists(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

std::optional<WriteProblem> fileProblem(const QString &path) {
    if (!exists(path) || mayAccess(path, W_OK)) return std::nullopt;
    return WriteProblem{path, QStringLiteral("アカウント「%1」では書き込めません").arg(accountName())};
}

// Creating a file in a folder, or renaming one over another there, needs write and search rights.
std::optional<WriteProblem> folderProblem(const QString &folder) {
    if (mayAccess(folder, W_OK | X_OK)) return std::nullopt;
    if (!exists(folder)) return WriteProblem{folder, QStringLiteral("フォルダがありません")};
    return WriteProblem{folder, QStringLiteral("アカウント「%1」ではこのフォルダにファイルを作れません").arg(accountName())};
}

void add(std::vector<WriteProblem> &problems, std::optional<WriteProblem> problem) {
    if (!problem) return;
    for (const WriteProblem &known : problems)
        if (known.path == problem->path) return;
    problems.push_back(std::move(*problem));
}

}  // namespace

std::optional<WriteProblem> recordingProblem(const AppFolders &folders) {
    const QString path = folders.programDataDir + kResultsFileName;
    if (exists(path)) return fileProblem(path);
    return folderProblem(folders.programDataDir);
}

std::vector<WriteProblem> dataWriteProblems(const AppFolders &folders) {
    std::vector<WriteProblem> problems;
    for (const QString &path : {folders.programDataDir + kResultsFileName, criteriaPath(folders), folders.dataRoot + kRosterFileName}) {
        add(problems, fileProblem(path));
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (exists(folder)) add(problems, folderProblem(folder));  // a missing folder is reported on its own
    }
    return problems;
}

}  // namespace tsubura
