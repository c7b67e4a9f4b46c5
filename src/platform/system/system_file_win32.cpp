#include "platform/system/system_file.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace tsubura {

namespace {

std::wstring wide(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The errno value the messages know for a Windows error code.
int errnoOf(DWORD code) {
    switch (code) {
    // A missing folder, or a share not reachable now, is missing as on POSIX: the loader waits for it.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_LOCK_VIOLATION: return ENOLCK;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_DIRECTORY: return EISDIR;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
    }
}

int lastError() { return errnoOf(::GetLastError()); }

// Windows refuses a folder where a file is asked for as access denied; POSIX says what stands
// there (EISDIR), and the message names it instead of the rights.
int lastErrorAt(const QString &path) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_ACCESS_DENIED) {
        const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
    }
    return errnoOf(code);
}

DWORD creationOf(FileOpen how) {
    switch (how) {
    case FileOpen::Read:
    case FileOpen::ReadWrite: return OPEN_EXISTING;
    case FileOpen::ReadWriteCreate: return OPEN_ALWAYS;
    case FileOpen::CreateNew: return CREATE_NEW;
    }
    return OPEN_EXISTING;
}

// Every open lets the others read, write, and rename or delete the file: a removal renames its
// new file over the old one while the old one is open and locked.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openHandle(const QString &path, DWORD access, DWORD creation, DWORD extraFlags = 0) {
    return ::CreateFileW(wide(path).c_str(), access, kShareAll, nullptr, creation,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | extraFlags, nullptr);
}

FileStatus statusOf(const BY_HANDLE_FILE_INFORMATION &info) {
    FileStatus status;
    status.identity = {info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    status.size = std::int64_t((std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return status;
}

int statusOfHandle(HANDLE handle, FileStatus *out, DWORD *attributes = nullptr) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return lastError();
    *out = statusOf(info);
    if (attributes) *attributes = info.dwFileAttributes;
    return 0;
}

OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(std::uint64_t(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
    return where;
}

// The most one ReadFile or WriteFile call moves.
constexpr std::size_t kMaxChunk = 1u << 30;

}  // namespace

SystemFile::~SystemFile() {
    if (valid()) ::CloseHandle(native_);
}

SystemFile::SystemFile(SystemFile &&other) noexcept : native_(other.native_) { other.native_ = nullptr; }

SystemFile &SystemFile::operator=(SystemFile &&other) noexcept {
    if (this != &other) {
        if (valid()) ::CloseHandle(native_);
        native_ = other.native_;
        other.native_ = nullptr;
    }
    return *this;
}

SystemFile SystemFile::open(const QString &path, FileOpen how, int *error, unsigned) {
    const DWORD access = how == FileOpen::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    HANDLE handle = openHandle(path, access, creationOf(how));
    if (handle == INVALID_HANDLE_VALUE) {
        *error = lastErrorAt(path);
        return SystemFile();
    }
    // A link or junction was opened as itself: refuse it, as O_NOFOLLOW does.
    FileStatus status;
    DWORD attributes = 0;
    if (const int e = statusOfHandle(handle, &status, &attributes)) {
        ::CloseHandle(handle);
        *error = e;
        return SystemFile();
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        ::CloseHandle(handle);
        *error = ELOOP;
        return SystemFile();
    }
    return SystemFile(handle);
}

bool SystemFile::valid() const { return native_ != nullptr && native_ != INVALID_HANDLE_VALUE; }

int SystemFile::status(FileStatus *out) const { return statusOfHandle(native_, out); }

int SystemFile::readAt(char *data, std::size_t size, std::int64_t offset, std::size_t *got) const {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED where = at(offset + std::int64_t(done));
        DWORD n = 0;
        if (!::ReadFile(native_, data + done, DWORD(std::min(size - done, kMaxChunk)), &n, &where)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            return lastError();
        }
        if (n == 0) break;
        done += n;
    }
    *got = done;
    return 0;
}

int SystemFile::writeAt(const char *data, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED where = at(offset + std::int64_t(done));
        DWORD n = 0;
        if (!::WriteFile(native_, data + done, DWORD(std::min(size - done, kMaxChunk)), &n, &where)) return lastError();
        if (n == 0) return EIO;
        done += n;
    }
    return 0;
}

int SystemFile::flush() { return ::FlushFileBuffers(native_) ? 0 : lastError(); }

int SystemFile::lockWhole(bool exclusive, bool wait) {
    OVERLAPPED from = at(0);
    const DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    // The whole range a file can have, however far it grows.
    if (::LockFileEx(native_, flags, 0, MAXDWORD, MAXDWORD, &from)) return 0;
    const DWORD code = ::GetLastError();
    if (!wait && code == ERROR_LOCK_VIOLATION) return kLockBusy;
    return errnoOf(code);
}

int SystemFile::unlockWhole() {
    OVERLAPPED from = at(0);
    return ::UnlockFileEx(native_, 0, MAXDWORD, MAXDWORD, &from) ? 0 : lastError();
}

int SystemFile::closeNow() {
    HANDLE handle = native_;
    native_ = nullptr;
    return ::CloseHandle(handle) ? 0 : lastError();
}

int statusAt(const QString &path, FileStatus *out) {
    // No data access: a locked file can still be looked at.
    HANDLE handle = openHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    const int error = statusOfHandle(handle, out);
    ::CloseHandle(handle);
    return error;
}

bool isSymbolicLink(const QString &path) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

int removeFile(const QString &path) { return ::DeleteFileW(wide(path).c_str()) ? 0 : lastErrorAt(path); }

namespace {

// MinGW's headers offer it only for a _WIN32_WINNT they never reach (it is Windows's value 22).
constexpr auto kFileRenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);

// The rename with POSIX semantics (Windows 10 on NTFS): it replaces a file that is still open, as
// the results file is, held and locked by the removal itself. False where the system lacks it.
bool renamePosixStyle(const std::wstring &from, const std::wstring &to, DWORD *error) {
    HANDLE handle = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = ::GetLastError();
        return false;
    }
    const std::size_t nameBytes = to.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes, 0);
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->FileNameLength = DWORD(nameBytes);
    std::memcpy(info->FileName, to.data(), nameBytes);
    const bool renamed = ::SetFileInformationByHandle(handle, kFileRenameInfoEx, info, DWORD(buffer.size()));
    *error = renamed ? 0 : ::GetLastError();
    if (renamed) (void)::FlushFileBuffers(handle);
    ::CloseHandle(handle);
    return renamed;
}

}  // namespace

int renameOver(const QString &from, const QString &to) {
    const std::wstring source = wide(from);
    const std::wstring target = wide(to);
    DWORD error = 0;
    if (renamePosixStyle(source, target, &error)) return 0;
    // Older systems, other file systems and shares: the classic rename, which refuses to replace
    // a file someone holds open.
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION &&
        error != ERROR_CALL_NOT_IMPLEMENTED)
        return errnoOf(error);
    return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0
                                                                                                             : lastError();
}

bool renameRefusedForOpenTarget(int error) { return error == EACCES; }

// MOVEFILE_WRITE_THROUGH already returned only once the rename was on disk.
void flushFolder(const QString &) {}

int flushFileAt(const QString &path) {
    // FlushFileBuffers needs write access.
    int error = 0;
    SystemFile file = SystemFile::open(path, FileOpen::ReadWrite, &error);
    if (!file.valid()) return error;
    if (const int e = file.flush()) return e;
    return file.closeNow();
}

// A new file inherits the rights of its folder; there is no owner or group to carry over.
std::optional<QString> keepOwnership(SystemFile &, const FileStatus &, bool refused) {
    if (!refused) return std::nullopt;
    return QStringLiteral("新しいファイルにアクセス権を付けられません。");
}

}  // namespace tsubura
