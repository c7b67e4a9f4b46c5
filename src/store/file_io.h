#pragma once

#include <QString>
#include <cstddef>
#include <sys/types.h>

namespace tsubura {

// Owns one open descriptor; closes it unless closeNow() already did.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports what close() said (a network share may report a late write error).
    int closeNow();

private:
    int fd_;
};

// The descriptor, or -1 with the errno value in *error. A created file gets `mode` less the umask.
int openFile(const QString &path, int flags, int *error, mode_t mode = 0666);

// 0 or the errno value; every byte is written or an error is returned.
int writeAll(int fd, const char *data, std::size_t size, off_t offset);
// Reads up to `size` bytes; *got tells how many arrived before the end of the file.
int readAll(int fd, char *data, std::size_t size, off_t offset, std::size_t *got);

}  // namespace tsubura
