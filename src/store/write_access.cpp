/*
 * Finds what the current account cannot write before the program tries, as WriteProblem entries
 * naming a path and a message that carries the account name. recordingProblem looks at the results
 * file alone. dataWriteProblems walks the results, criteria and roster files, checking each file
 * and then its folder, and merges the findings so that each path appears once.
 */
#include "store/write_access.h"

#include "platform/system/access_rights.h"
#include "roster/roster.h"
#include "shell/start_up.h"
#include "store/results_store.h"

namespace tsubura {

namespace {

std::optional<WriteProblem> fileProblem(const QString &path) {
    // A missing file is no problem of its own: whether it can be created is asked of its folder.
    if (!pathExists(path) || mayWriteFile(path)) return std::nullopt;
    return WriteProblem{path, QStringLiteral("アカウント「%1」では書き込めません").arg(accountName())};
}

// Creating a file in a folder, or renaming one over another there, needs write and search rights.
std::optional<WriteProblem> folderProblem(const QString &folder) {
    if (mayCreateFilesIn(folder)) return std::nullopt;
    // Existence is looked at only after the rights check fails, so a missing folder and a refused
    // one get different messages.
    if (!pathExists(folder)) return WriteProblem{folder, QStringLiteral("フォルダがありません")};
    return WriteProblem{folder, QStringLiteral("アカウント「%1」ではこのフォルダにファイルを作れません").arg(accountName())};
}

// When two files share a folder, that folder is listed once; the first problem for a path wins.
void add(std::vector<WriteProblem> &problems, std::optional<WriteProblem> problem) {
    if (!problem) return;
    for (const WriteProblem &known : problems)
        if (known.path == problem->path) return;
    problems.push_back(std::move(*problem));
}

}  // namespace

std::optional<WriteProblem> recordingProblem(const AppFolders &folders) {
    const QString path = folders.programDataDir + kResultsFileName;
    // An existing file only has to be appendable; a missing one needs a folder it can be created
    // in.
    if (pathExists(path)) return fileProblem(path);
    return folderProblem(folders.programDataDir);
}

std::vector<WriteProblem> dataWriteProblems(const AppFolders &folders) {
    std::vector<WriteProblem> problems;
    for (const QString &path : {folders.programDataDir + kResultsFileName, criteriaPath(folders), folders.dataRoot + kRosterFileName}) {
        add(problems, fileProblem(path));
        // The folder is the path up to and including its last slash: "D:/data/a.txt" gives
        // "D:/data/", and a path without a slash gives an empty string.
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (pathExists(folder)) add(problems, folderProblem(folder));  // a missing folder is reported on its own
    }
    return problems;
}

}  // namespace tsubura
