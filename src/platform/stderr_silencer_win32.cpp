/*
 * The same redirection through the C runtime's descriptors: descriptor 2 goes to NUL until the
 * destructor puts the saved duplicate back.
 */
#include "platform/stderr_silencer.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace tsubura {

StderrSilencer::StderrSilencer() {
    std::fflush(stderr);
    saved_ = ::_dup(2);
    const int null = ::_open("NUL", _O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::_dup2(null, 2);
    if (null >= 0) ::_close(null);
}

StderrSilencer::~StderrSilencer() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::_dup2(saved_, 2);
    ::_close(saved_);
}

}  // namespace tsubura
