/*
 * Points descriptor 2 at /dev/null while the object lives, then restores a saved duplicate.
 */
#include "platform/stderr_silencer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tsubura {

StderrSilencer::StderrSilencer() {
    // Text buffered earlier still goes to the real stream.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
}

StderrSilencer::~StderrSilencer() {
    std::fflush(stderr);
    // Without a saved copy nothing was redirected.
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace tsubura
