/*
 * Flushes every C stream, then _Exit skips destructors and atexit handlers; endOfMain passes
 * through.
 */
#include "platform/system/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace tsubura {

void endProcessNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

int endOfMain(int status) { return status; }

}  // namespace tsubura
