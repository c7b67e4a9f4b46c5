/*
 * Thin POSIX wrappers that report failure as an errno value instead of throwing. openFile adds
 * close-on-exec and retries interrupted calls. writeAll and readAll use positioned I/O, so they
 * ignore and leave alone the descriptor's file offset. FileDescriptor closes its descriptor on
 * destruction unless closeNow has taken it first.
 */
#include "store/file_io.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tsubura {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

// The member is set to -1 before closing, so the destructor will not close the number again even
// when close fails.
int FileDescriptor::closeNow() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int openFile(const QString &path, int flags, int *error, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        const int fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        // An EINTR retries the open; any other failure is reported through *error.
        if (errno != EINTR) {
            *error = errno;
            return -1;
        }
    }
}

int writeAll(int fd, const char *data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        // A short write is continued from where it stopped, at the matching file offset.
        const ssize_t n = ::pwrite(fd, data + done, size - done, offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that accepts nothing is reported as EIO instead of looping forever.
        if (n == 0) return EIO;
        done += std::size_t(n);
    }
    return 0;
}

int readAll(int fd, char *data, std::size_t size, off_t offset, std::size_t *got) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, size - done, offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Zero bytes read means end of file, which is not an error; *got is set only on success.
        if (n == 0) break;
        done += std::size_t(n);
    }
    *got = done;
    return 0;
}

}  // namespace tsubura
