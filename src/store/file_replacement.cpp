#include "store/file_replacement.h"

#include <QRandomGenerator>
#include <array>
#include <cerrno>

#include "shell/group_sharing.h"
#include "store/file_links.h"

namespace tsubura {

namespace {

ReplacementHook &saveHook() {
    static ReplacementHook hook;
    return hook;
}

int reach(const ReplacementHook &hook, ReplacementStep step) { return hook ? hook(step) : 0; }

SystemError writing(int errnum) { return systemError(errnum, FileAccess::Write); }

// Whether `path` is still the file `old` (nothing when it is): a removal or a rename by someone
// else, or a link put in its place, stops a replacement.
std::optional<SystemError> stillTheFile(const QString &path, const FileStatus &old) {
    if (const std::optional<QString> link = symbolicLinkProblem(path)) return SystemError{ELOOP, *link};
    FileStatus now;
    if (const int e = statusAt(path, &now)) return writing(e);
    if (now.identity == old.identity) return std::nullopt;
    return SystemError{EAGAIN, QStringLiteral("書き換えている間に、ほかのPCかプログラムがこのファイルを置き換えました。"
                                              "もう一度やり直してください。")};
}

std::optional<SystemError> writeNewFile(const QString &newPath, std::span<const std::span<const char>> parts,
                                        const FileStatus *old, const ReplacementHook &hook, unsigned newFileMode) {
    int error = 0;
    SystemFile file = SystemFile::open(newPath, FileOpen::CreateNew, &error, newFileMode);
    if (!file.valid()) return writing(error);
    if (const int e = reach(hook, ReplacementStep::NewFileCreated)) return writing(e);
    // The old file's group and mode on the new one, and its owner where the system allows, so
    // every account that wrote the old file can write the new one.
    const int injected = reach(hook, ReplacementStep::NewFileOwned);
    if (old) {
        if (const std::optional<QString> refusal = keepOwnership(file, *old, injected != 0))
            return SystemError{injected ? injected : EPERM, *refusal};
    } else if (injected) {
        return writing(injected);
    } else {
        shareNewFileWithFolderGroup(file, newPath);
    }

    std::int64_t offset = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const int e = file.writeAt(parts[i].data(), parts[i].size(), offset)) return writing(e);
        offset += std::int64_t(parts[i].size());
        if (i == 0)
            if (const int e = reach(hook, ReplacementStep::NewFileHalfWritten)) return writing(e);
    }
    if (const int e = file.flush()) return writing(e);
    if (const int e = file.closeNow()) return writing(e);
    if (const int e = reach(hook, ReplacementStep::NewFileFlushed)) return writing(e);
    return std::nullopt;
}

// Where the new file may go: `path` is still the old file, or a new path is no link.
std::optional<SystemError> targetProblem(const QString &path, const FileStatus *old) {
    if (old) return stillTheFile(path, *old);
    if (const std::optional<QString> link = symbolicLinkProblem(path)) return SystemError{ELOOP, *link};
    return std::nullopt;
}

// Puts the new file at `path`. Windows refuses to rename over a file someone holds open, as the
// removal itself and every PC waiting for its lock hold the results file; an open file can still
// be renamed away (every open shares it for deletion), so the old one goes aside first.
int putInPlace(const QString &newPath, const QString &path, const ReplacementHook &hook) {
    const int refused = renameOver(newPath, path);
    if (!renameRefusedForOpenTarget(refused)) return refused;
    // A name of its own: an aside file still held open elsewhere may linger until it is closed.
    const QString aside =
        newPath + QStringLiteral(".%1.old").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    if (const int e = renameOver(path, aside)) return e;
    int error = reach(hook, ReplacementStep::OldFileSetAside);
    if (!error) error = renameOver(newPath, path);
    if (error) {
        (void)renameOver(aside, path);
        return error;
    }
    (void)removeFile(aside);  // those still holding it open keep reading it until they close it
    return 0;
}

}  // namespace

std::optional<SystemError> replaceFile(const QString &path, const QString &newPath,
                                       std::span<const std::span<const char>> parts, const FileStatus *old,
                                       const ReplacementHook &hook, unsigned newFileMode) {
    if (const std::optional<QString> link = symbolicLinkProblem(newPath))
        return SystemError{ELOOP, newPath + QStringLiteral(": ") + *link};
    if (std::optional<SystemError> problem = targetProblem(path, old)) return problem;
    // A leftover of a crash goes first, so one that is read-only or someone else's does not stop us.
    if (const int e = removeFile(newPath); e && e != ENOENT) return writing(e);
    std::optional<SystemError> failure = writeNewFile(newPath, parts, old, hook, newFileMode);
    if (!failure) failure = targetProblem(path, old);
    if (!failure)
        if (const int e = putInPlace(newPath, path, hook)) failure = writing(e);
    if (failure) {
        (void)removeFile(newPath);
        return failure;
    }
    (void)reach(hook, ReplacementStep::Renamed);
    // Makes the rename itself durable. Best effort: the new file is already whole and on disk,
    // and some shares cannot flush a folder.
    flushFolder(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
    return std::nullopt;
}

std::optional<SystemError> saveFile(const QString &path, const QByteArray &bytes, unsigned newFileMode) {
    FileStatus old;  // a link's own: replaceFile refuses it
    const int missing = statusAt(path, &old);
    if (missing && missing != ENOENT) return writing(missing);
    // A name of its own, so two PCs saving at once never write into one new file.
    const QString newPath =
        path + QStringLiteral(".%1.new").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const std::array<std::span<const char>, 1> parts{std::span<const char>(bytes.constData(), std::size_t(bytes.size()))};
    return replaceFile(path, newPath, parts, missing ? nullptr : &old, saveHook(), newFileMode);
}

void setSaveHookForTests(ReplacementHook hook) { saveHook() = std::move(hook); }

}  // namespace tsubura
